// Executables of the family as test fixtures: MZ files of a realistic size
// with deterministic bytes around a colour block at a chosen offset, and
// helpers that put them on disk with a known date and time.
#pragma once
#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

namespace ko::test {

enum : uint32_t { kKoBlockAt = 0x900A, kKojrunBlockAt = 0xA90A, kKojrunFallbackAt = 0xD490 };

// The 629-byte colour block with the family's names and defaults; the bytes
// after each string's NUL are filler (0xA5), which a patch must keep.
std::string FixtureColorBlock();

// size bytes: an MZ header, bytes from a generator seeded with seed, and the
// fixture block at each offset (cut where the file ends).
std::string MakeExe(uint32_t size, const std::vector<uint32_t>& block_offsets, uint32_t seed);

std::string KoExe();                // 62,000 bytes, block at 0x900A
std::string KojrunExe();            // 68,000 bytes, block at 0xA90A
std::string KojrunExeAtFallback();  // 68,000 bytes, block at 0xD490 only
std::string ExeWithoutBlock();      // 66,000 bytes, no block at all

// Offset of item i's value (i = 1 to 35) from the block's first byte.
uint32_t ValueOffset(int item);
// exe with value and its NUL written into item i's slot of the block at
// block_at; the rest of the slot keeps its bytes.
std::string WithValue(std::string exe, uint32_t block_at, int item, const std::string& value);

// A host file's bytes and modification time.
struct FileState {
  std::string bytes;
  int64_t mtime;
  bool operator==(const FileState&) const = default;
};
// For failure messages: size, a checksum and the time, not 60 KB of bytes.
void PrintTo(const FileState& s, std::ostream* os);
// Writes a file and sets its modification time (an even number of seconds,
// as DOS keeps it).
void WriteFileAt(const std::string& host_path, const std::string& bytes, int64_t mtime);
FileState ReadFileState(const std::string& host_path);
// The time fixtures carry: 2003-04-05 06:07:08 local time.
int64_t FixtureTime();

}  // namespace ko::test
