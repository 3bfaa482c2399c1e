// The cache file as the tests build and read it: a 56-byte header naming the
// tag file, then its DOS date and time, LineCount and Sectioned (16 bits
// each), then LineCount + 1 line starts of 32 bits, all little-endian. The
// header's bytes after its text (its 0x1A and a zero byte) carry the
// writer's key of the tag file; the layout gives them no meaning.
#pragma once
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ko::test {

constexpr size_t kCacheHeaderSize = 56, kCacheEntriesAt = 64;

inline std::string CacheHeader(const std::string& name_ext) {
  std::string b = "KOJ Tag File Infomation (" + name_ext + ")\r\n\x1a";
  b.resize(kCacheHeaderSize, '\0');
  return b;
}

// entries[0] and entries[1] both 0 (line 1 starts at 0), then each line's start.
inline std::string CacheBytes(const std::string& name_ext, uint16_t date, uint16_t time, uint16_t sectioned,
                              const std::vector<uint32_t>& entries) {
  std::string b = CacheHeader(name_ext);
  b.reserve(kCacheEntriesAt + entries.size() * 4);
  auto put16 = [&](uint16_t v) { b += char(v & 0xFF), b += char(v >> 8); };
  put16(date), put16(time), put16(uint16_t(entries.size() - 1)), put16(sectioned);
  for (uint32_t v : entries) put16(uint16_t(v)), put16(uint16_t(v >> 16));
  return b;
}

// Where the key begins in a cache's header: after the text's 0x1A and zero
// byte (the header's end when there is no text).
inline size_t KeyAt(const std::string& b) {
  size_t end = b.substr(0, kCacheHeaderSize).find('\x1a');
  return end == std::string::npos ? kCacheHeaderSize : std::min(end + 2, kCacheHeaderSize);
}

// A cache with its key cleared: the bytes its layout defines.
inline std::string CacheLayout(std::string b) {
  if (b.size() >= kCacheHeaderSize) std::fill(b.begin() + long(KeyAt(b)), b.begin() + long(kCacheHeaderSize), '\0');
  return b;
}

// A planted cache given the key of one the program wrote for the same tag
// file, so that only its other fields decide whether it is used.
inline std::string WithKeyOf(std::string planted, const std::string& written) {
  size_t at = KeyAt(written);
  if (planted.size() >= kCacheHeaderSize && written.size() >= kCacheHeaderSize)
    planted.replace(at, kCacheHeaderSize - at, written, at, kCacheHeaderSize - at);
  return planted;
}

struct CacheFields {
  std::string header;
  uint16_t date = 0, time = 0, line_count = 0, sectioned = 0;
  std::vector<uint32_t> entries;  // as many whole ones as the bytes hold
};

// The fields of a cache file; false when it is shorter than its fixed part.
inline bool ReadCache(const std::string& b, CacheFields* f) {
  if (b.size() < kCacheEntriesAt) return false;
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
  f->header = CacheLayout(b.substr(0, kCacheHeaderSize));
  f->date = u16(56), f->time = u16(58), f->line_count = u16(60), f->sectioned = u16(62);
  f->entries.clear();
  for (size_t at = kCacheEntriesAt; at + 4 <= b.size(); at += 4)
    f->entries.push_back(u16(at) | uint32_t(u16(at + 2)) << 16);
  return true;
}

// The entries of a text as the index holds them: 0, 0, then the start of
// every line after a line feed.
inline std::vector<uint32_t> LineStarts(const std::string& text) {
  std::vector<uint32_t> e = {0, 0};
  for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) e.push_back(uint32_t(i + 1));
  return e;
}

}  // namespace ko::test
