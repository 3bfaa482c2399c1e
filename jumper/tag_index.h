// The tag file of a jump and its line index: the byte offset of every line,
// kept in far memory, built by scanning the file or taken from its cache.
#pragma once
#include <stdint.h>

#include "base/tag_separator.h"

namespace ko {

struct Ctx;

enum : uint16_t {
  kIndexEntries = 8192,
  kIndexParagraphs = 2048,
  kLineBufferSize = 128,
  // A line is read one byte longer than the buffer keeps, to see whether
  // its text goes on after the buffer.
  kLineReadSize = kLineBufferSize + 1,
};

// The tag file while a jump works on it.
struct TagFile {
  const char* name;
  int16_t handle;
  // Opened for reading and writing: the fix-up and the visited mark are allowed.
  bool writable;
  // Something was written: the stamp is put back when the file is released.
  bool written;
  uint16_t date, time;
  // The modification time beyond the stamp, where the machine keeps it.
  uint32_t nanoseconds;
  uint8_t seconds;
  // Segment of TagIndex, 0 when not allocated.
  uint16_t index;
  uint16_t LineCount;
  int16_t Sectioned;
  // A read or seek of a line failed: what was read of the file is not known.
  bool read_failed;
  // TagIndex came from the cache: the lines a jump uses are checked against
  // the file before they are trusted.
  bool from_cache;
};

// Opens the tag file (read-write, else read-only), reads its stamp, and
// builds or loads TagIndex. Ends the run when the file cannot be read, when
// there is no memory, or at the line limit.
void OpenTagIndex(Ctx& c, TagFile& t, const char* name);

// Builds TagIndex from the file itself and writes its cache (the same
// index, fix-up and cache as a jump without a cache).
void BuildTagIndex(Ctx& c, TagFile& t);

uint32_t IndexEntry(Ctx& c, const TagFile& t, uint16_t k);
// Line k into the work buffer: at most 128 bytes from entry k, never past
// end, cut at the first carriage return or line feed. *cut says whether
// the line's text went on past the 128 bytes.
char* ReadTagLine(Ctx& c, TagFile& t, uint16_t k, uint32_t end, bool* cut);
// The got bytes (at most kLineReadSize) of a line read into line (room for
// one more) as a string, cut at the first carriage return or line feed and
// then to the line buffer's 128 bytes; true when that last cut shortened it.
bool CutTagLine(char* line, uint16_t got);

// Closes the file, puts its stamp back when it was written, frees TagIndex.
void ReleaseTagFile(Ctx& c, TagFile& t);
[[noreturn]] void EndTagJump(Ctx& c, TagFile& t, uint16_t code);

}  // namespace ko
