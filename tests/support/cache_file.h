// The cache file as the tests build and read it: a 56-byte header naming the
// tag file, then its DOS date and time, LineCount and Sectioned (16 bits
// each), then LineCount + 1 line starts of 32 bits, all little-endian.
#pragma once
#include <stdint.h>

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

struct CacheFields {
  std::string header;
  uint16_t date = 0, time = 0, line_count = 0, sectioned = 0;
  std::vector<uint32_t> entries;  // as many whole ones as the bytes hold
};

// The fields of a cache file; false when it is shorter than its fixed part.
inline bool ReadCache(const std::string& b, CacheFields* f) {
  if (b.size() < kCacheEntriesAt) return false;
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
  f->header = b.substr(0, kCacheHeaderSize);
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
