// The text of the tag file `ko` writes, in Shift-JIS with CR LF:
// - a search: each file with hits under its header line, the separator
//   "----------------- " (17 hyphens and a blank) and the file's DOS path,
//   then one line per hit, "N: " and the line with the first match
//   between "\e[7;33m" and "\e[m" (the jumper marks it visited);
// - a listing: one line per file, the name in columns 1-8, the extension
//   from column 10, size, date and time, then the DOS folder ending in '\';
//   a name that does not fit those columns is given as its whole DOS path;
// and, last, the total line "---------- 合計 ...".
#pragma once
#include <string>
#include <vector>

#include "programs/standins/ko_files.h"
#include "programs/standins/ko_options.h"

namespace ko::host {

// Lines a tag file may hold: the jumper stops at 8192 line feeds, and its
// end-of-file fix-up adds 28.
enum : size_t { kMaxTagLines = 8000 };

struct KoResult {
  std::string tag;                      // the whole tag file
  size_t hits = 0;                      // hit lines, or files listed
  size_t files = 0;                     // files with hits
  size_t unnamable = 0;                 // files left out: a tag line cannot name them
  std::vector<std::string> unreadable;  // "host path: reason" of each file not read
  bool cut = false;                     // stopped at kMaxTagLines
};

KoResult BuildTagText(const KoRequest& req, const std::vector<KoFile>& files);

// Says on standard error, as program, what a tag file left out: the files
// a tag line cannot name, and the lines past kMaxTagLines when cut.
void ReportLeftOut(const char* program, size_t unnamable, bool cut);

// The lines of a tag file, each with its CR LF: a file's header, and the
// total of a search (hits in files) or of a listing; cut adds 以下省略.
std::string SectionLine(const std::string& dos);
std::string SearchTotalLine(size_t hits, size_t files, bool cut);
std::string ListingTotalLine(size_t files, bool cut);

// One hit line for the text of line number n of a file (already in
// Shift-JIS), the match of needle marked.
std::string HitLine(long n, const std::string& sjis_line, const std::string& needle, bool fold_case);

}  // namespace ko::host
