// One file searched for the text as a stream of bounded blocks: candidates
// found with memmem over the block (ASCII letters folded first when either
// case matches), each confirmed on its line in the file's own encoding.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

namespace ko::host {

struct FileSearch {
  std::string sjis_text;     // the text in Shift-JIS
  std::string utf8_text;     // the same text in UTF-8
  bool fold_case = false;    // ASCII letters match in either case
  bool take_binary = false;  // search a file with a zero byte in its first 4 KB
};

struct LineHit {
  long number;       // 1 for the first line
  std::string sjis;  // the line in Shift-JIS, without its line end, cut to 4 KB
};

enum class SearchOutcome { kSearched, kBinary, kFailed };

// Appends the file's hit lines to *hits, at most limit of them (*cut set
// when there were more). kFailed with *error when the file cannot be
// opened or read, or is no regular file.
SearchOutcome SearchFile(const std::string& host, const FileSearch& what, size_t limit, std::vector<LineHit>* hits,
                         bool* cut, std::string* error);

}  // namespace ko::host
