// Shift-JIS and UTF-8 for the host edition, through iconv (CP932).
#pragma once
#include <string>

#include "platform/sjis.h"

namespace ko::host {

// Converts, putting '?' for each character the other side cannot hold.
std::string SjisToUtf8(const std::string& sjis);
std::string Utf8ToSjis(const std::string& utf8);
// The same without a stand-in: false (and *out untouched) when a character
// has no form on the other side or the bytes are not what they should be.
bool SjisToUtf8Exact(const std::string& sjis, std::string* utf8);
bool Utf8ToSjisExact(const std::string& utf8, std::string* sjis);

// The length of the UTF-8 sequence that begins with b, 0 for a byte that
// cannot begin one.
size_t Utf8Length(unsigned char b);

// True when the bytes are well-formed UTF-8 and hold at least one
// character beyond ASCII: such a file is taken for UTF-8, any other for
// Shift-JIS.
bool LooksLikeUtf8(const std::string& bytes);
// The same for the first n bytes of a stream: a character cut by their end
// counts as well-formed.
bool LooksLikeUtf8Start(const char* bytes, size_t n);

}  // namespace ko::host
