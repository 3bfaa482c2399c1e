// totag: turns the hit lines of grep -n, grep -Hn or rg --vimgrep on
// standard input into a sectioned tag file on standard output, in
// Shift-JIS with the files' DOS paths, as ko writes it.
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/host/posix/host_process_start.h"
#include "platform/host/posix/sjis_text.h"
#include "programs/standins/grep_hit_line.h"
#include "programs/standins/ko_arguments.h"
#include "programs/standins/ko_tag_text.h"
#include "programs/standins/standin_paths.h"
#include "programs/standins/tag_line_names.h"

namespace ko::host {
namespace {

const char kUsage[] =
    "usage: grep -rn TEXT FILES... | totag [TEXT] > FILE.TAG\n"
    "Reads the hit lines of grep -n or -Hn (FILE:N:text) or rg --vimgrep\n"
    "(FILE:N:COLUMN:text) and writes a tag file: each file's hits under a line\n"
    "\"----------------- FILE\" (FILE its DOS path through the drive map), one\n"
    "\"N: text\" line per hit in Shift-JIS, then a total line. The first match of\n"
    "TEXT in a hit line is marked, else its number, so that a jump marks it\n"
    "visited. Names a tag line cannot carry are left out and counted.\n";

// Bytes of an input line kept; the rest of a longer one is dropped.
enum : size_t { kMaxInputLine = 64 * 1024 };

// Reads one line without its line end into *line; false at the end.
bool ReadLine(FILE* in, std::string* line) {
  line->clear();
  int c;
  bool any = false;
  while ((c = getc(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line->size() < kMaxInputLine) *line += char(c);
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return any;
}

int Run(int argc, char** argv) {
  std::vector<std::string> words = ArgumentsInSjis(argc, argv);
  if (!words.empty() && (words[0] == "--help" || words[0] == "-?")) {
    fputs(kUsage, stdout);
    return 0;
  }
  if (words.size() > 1) {
    fprintf(stderr, "totag: one search text at most\n%s", kUsage);
    return 1;
  }
  const std::string needle = words.empty() ? std::string() : words[0];
  DosFileSystem fs;
  if (!SetUpDrives(&fs)) return 1;

  std::vector<GrepHit> hits;
  size_t unparsed = 0;
  bool cut = false, columns = true;
  std::string line;
  while (ReadLine(stdin, &line)) {
    GrepHit h;
    if (!ParseGrepHit(line, &h)) {
      ++unparsed;
      continue;
    }
    if (hits.size() >= kMaxTagLines) {
      cut = true;
      break;
    }
    std::string rest = h.text;
    columns = columns && DropColumn(&rest);
    hits.push_back(h);
  }

  std::string tag, last_key;
  size_t written = 0, files = 0, unnamable = 0, undriven = 0, lines = 0;
  bool named = false;
  for (GrepHit& h : hits) {
    if (columns) DropColumn(&h.text);
    // Relative to the current folder, "." and ".." taken by their names.
    std::string dos = fs.ToDosPath(h.file);
    // Hits of one file come together; a name printed two ways is one file.
    const std::string& key = dos.empty() ? h.file : dos;
    if (key != last_key) {
      last_key = key;
      named = !dos.empty() && TagLineCanName(h.file, dos);
      if (dos.empty()) {
        ++undriven;
      } else if (!named) {
        ++unnamable;
      } else {
        tag += SectionLine(dos);
        ++files;
        ++lines;
      }
    }
    if (!named) continue;
    if (lines >= kMaxTagLines) {
      cut = true;
      break;
    }
    std::string text = LooksLikeUtf8(h.text) ? Utf8ToSjis(h.text) : h.text;
    tag += HitLine(h.line, text, needle, false) + "\r\n";
    ++lines;
    ++written;
  }
  tag += SearchTotalLine(written, files, cut);
  if (fwrite(tag.data(), 1, tag.size(), stdout) != tag.size() || fflush(stdout) != 0) {
    fprintf(stderr, "totag: cannot write the tag file: %s\n", strerror(errno));
    return 1;
  }
  if (unparsed) fprintf(stderr, "totag: %zu lines left out: no FILE:N: at their start\n", unparsed);
  if (undriven) fprintf(stderr, "totag: %zu files left out: no drive holds them (DOSDRIVE_C...)\n", undriven);
  ReportLeftOut("totag", unnamable, cut);
  fprintf(stderr, "totag: %zu hits in %zu files\n", written, files);
  return 0;
}

}  // namespace
}  // namespace ko::host

int main(int argc, char** argv) {
  ko::host::PrepareProcess();
  return ko::host::Run(argc, argv);
}
