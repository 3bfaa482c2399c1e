// The command line of the host search tool `ko`: option words (beginning
// with '/' or '-'), then the search text and the file specifications.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

struct KoRequest {
  std::string text;                // Shift-JIS; empty: a listing of file names
  std::vector<std::string> specs;  // file specifications as given
  bool names = false;              // i: list the files (whose names hold the text)
  bool subdirs = false;            // s: also below the directories named
  bool fold_case = false;          // u: ASCII letters match in either case
  std::string tag_file;            // q=FILE: the tag file to write; empty: TMP's KOTMP.TAG
  bool help = false;
};

// Reads the words after the program name; false with a message in *error
// for a word it cannot take.
bool ParseKoArguments(const std::vector<std::string>& words, KoRequest* req, std::string* error);

// The usage text of --help.
extern const char kKoUsage[];

}  // namespace ko::host
