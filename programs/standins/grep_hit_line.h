// One line of `grep -n`/`grep -Hn` ("FILE:N:text") or `rg --vimgrep`
// ("FILE:N:COLUMN:text") output taken apart.
#pragma once
#include <string>

namespace ko::host {

struct GrepHit {
  std::string file;  // as the tool printed it (a host path)
  long line = 0;
  std::string text;  // the rest, a column first when the tool gave one
};

// False for a line without a file name and a line number: the first
// ":N:" (N: digits, 1 or more) ends the name.
bool ParseGrepHit(const std::string& line, GrepHit* hit);

// The column "C:" at the start of text, as rg --vimgrep writes it, taken
// away; false when text does not begin so.
bool DropColumn(std::string* text);

}  // namespace ko::host
