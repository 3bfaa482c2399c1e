// The DOS file layer's rules for names, for any code that handles DOS
// names or host paths: compared without regard to case, upper-cased, split
// at separators, joined.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

// Shift-JIS lead byte: its next byte is never a separator or a letter.
// Names compared without regard to ASCII case (second bytes left alone).
bool SameNameNoCase(const std::string& a, const std::string& b);
std::string UpperName(const std::string& s);
// Splits at '\\' and '/' (never at the second byte of a double-byte
// character); empty parts are dropped.
std::vector<std::string> SplitDosPath(const std::string& path);
// A host folder and a name in it, one '/' between them; the same in place.
std::string JoinHost(const std::string& dir, const std::string& name);
void AppendHost(std::string* dir, const std::string& name);

}  // namespace ko::host
