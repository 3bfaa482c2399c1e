#include "support/exe_fixtures.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/color_block.h"
#include "platform/host/files/dos_files.h"

namespace ko::test {

std::string FixtureColorBlock() {
  std::string block(reinterpret_cast<const char*>(&ColorBlock), sizeof ColorBlock);
  for (size_t slot = 0; slot < block.size();) {
    size_t size = (slot % 17 == 0) ? 10 : 7;
    size_t end = block.find('\0', slot);
    for (size_t i = end + 1; i < slot + size; ++i) block[i] = char(0xA5);
    slot += size;
  }
  return block;
}

std::string MakeExe(uint32_t size, const std::vector<uint32_t>& block_offsets, uint32_t seed) {
  std::string exe(size, '\0');
  uint32_t x = seed;
  for (auto& b : exe) {
    x = x * 1103515245u + 12345u;
    b = char(x >> 16);
  }
  const char header[] = "MZ\x50\x01\x22\x00\x00\x00\x20\x00";
  exe.replace(0, sizeof header - 1, header, sizeof header - 1);
  std::string block = FixtureColorBlock();
  for (uint32_t at : block_offsets) exe.replace(at, std::min<size_t>(block.size(), size - at), block, 0, size - at);
  return exe;
}

std::string KoExe() { return MakeExe(62000, {kKoBlockAt}, 1); }
std::string KojrunExe() { return MakeExe(68000, {kKojrunBlockAt}, 2); }
std::string KojrunExeAtFallback() { return MakeExe(68000, {kKojrunFallbackAt}, 3); }
std::string ExeWithoutBlock() { return MakeExe(66000, {}, 4); }

uint32_t ValueOffset(int item) { return 27 + 17 * uint32_t(item - 1); }

std::string WithValue(std::string exe, uint32_t block_at, int item, const std::string& value) {
  exe.replace(block_at + ValueOffset(item), value.size() + 1, value + '\0');
  return exe;
}

void WriteFileAt(const std::string& host_path, const std::string& bytes, int64_t mtime) {
  {
    std::ofstream out(host_path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + host_path);
  }
  struct timeval tv[2] = {{time_t(mtime), 0}, {time_t(mtime), 0}};
  if (utimes(host_path.c_str(), tv) != 0) throw std::runtime_error("cannot date " + host_path);
}

FileState ReadFileState(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  struct stat st {};
  stat(host_path.c_str(), &st);
  return {s.str(), int64_t(st.st_mtime)};
}

void PrintTo(const FileState& s, std::ostream* os) {
  uint32_t h = 2166136261u;
  for (char c : s.bytes) h = (h ^ uint8_t(c)) * 16777619u;
  *os << s.bytes.size() << " bytes, checksum " << std::hex << h << std::dec << ", mtime " << s.mtime;
}

int64_t FixtureTime() {
  const uint16_t date = uint16_t(((2003 - 1980) << 9) | (4 << 5) | 5);
  const uint16_t time = uint16_t((6 << 11) | (7 << 5) | (8 / 2));
  return host::DosTimeToHost(date, time);
}

}  // namespace ko::test
