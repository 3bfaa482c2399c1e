#include "programs/standins/ko_options.h"

#include <ctype.h>

namespace ko::host {

const char kKoUsage[] =
    "usage: ko [/OPTIONS...] [TEXT] [FILESPEC...]\n"
    "Searches the files for TEXT (Shift-JIS, or UTF-8 from a UTF-8 terminal;\n"
    "files in Shift-JIS or UTF-8, regular files only, read in blocks) and\n"
    "writes a tag file: each file's hits under a line \"----------------- FILE\",\n"
    "one \"LINE: text\" line per hit, then a total line. With an empty TEXT, or\n"
    "with i, it writes a listing of the files instead (with TEXT: those whose\n"
    "names hold it). FILESPEC: a DOS or host path, DOS wildcards in the last\n"
    "part, names matched without case; none or a directory means *.*.\n"
    "Options (letters after '/' or '-', a digit 0 turns one off):\n"
    "  i      list file names          s      also search subdirectories\n"
    "  u      ASCII letters in any case q=FILE write the tag file FILE\n"
    "Without q= the tag file is TMP (a DOS path or a host folder; the current\n"
    "directory when unset or empty) followed by KOTMP.TAG. Any other letter,\n"
    "digit, '!' or '@' is accepted and ignored. Words after \"--\", and a word\n"
    "between double quotes (as the command interpreter passes a quoted text\n"
    "beginning with '-' or '/'), are never options.\n";

namespace {

// A word is an option unless it is an absolute host path: a '/' first and
// another '/' later, with no '=' (a q= value may hold one).
bool IsOptionWord(const std::string& w) {
  if (w.size() < 2 || (w[0] != '/' && w[0] != '-')) return false;
  if (w[0] == '-') return true;
  return w.find('/', 1) == std::string::npos || w.find('=') != std::string::npos;
}

// One option word: letters, each optionally followed by digits (0 turns it
// off), and q= taking the rest of the word.
bool ReadOptions(const std::string& w, KoRequest* req, std::string* error) {
  for (size_t i = 1; i < w.size();) {
    char letter = char(tolower((unsigned char)w[i++]));
    if (letter == 'q' && i < w.size() && w[i] == '=') {
      req->tag_file = w.substr(i + 1);
      if (req->tag_file.empty()) {
        *error = "q= needs a file name";
        return false;
      }
      return true;
    }
    size_t digits = i;
    while (i < w.size() && isdigit((unsigned char)w[i])) ++i;
    bool on = !(i > digits && w.substr(digits, i - digits) == "0");
    if (letter == 'i') req->names = on;
    if (letter == 's') req->subdirs = on;
    if (letter == 'u') req->fold_case = on;
  }
  return true;
}

}  // namespace

bool ParseKoArguments(const std::vector<std::string>& words, KoRequest* req, std::string* error) {
  std::vector<std::string> rest;
  bool options_end = false;
  for (const std::string& w : words) {
    if (!options_end && (w == "--help" || w == "-?" || w == "/?")) {
      req->help = true;
      return true;
    }
    if (!options_end && w == "--") {
      options_end = true;
    } else if (w.size() >= 2 && w.front() == '"' && w.back() == '"') {
      // Quoted by the command interpreter: text, never options.
      rest.push_back(w.substr(1, w.size() - 2));
    } else if (!options_end && IsOptionWord(w)) {
      if (!ReadOptions(w, req, error)) return false;
    } else {
      rest.push_back(w);
    }
  }
  // One word alone is the file specification of a listing; with more, the
  // first is the text.
  bool first_is_text = rest.size() >= 2 || (rest.size() == 1 && !req->names);
  if (first_is_text) {
    req->text = rest[0];
    rest.erase(rest.begin());
  }
  req->specs = rest;
  return true;
}

}  // namespace ko::host
