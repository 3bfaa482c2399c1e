// Finding the directory tool: GODIR.EXE in the current directory, then in
// each directory of PATH; the first one found is taken.
#pragma once
#include <stdint.h>

#include "platform/platform.h"

namespace ko {

struct Ctx;

// DirTool holds a TREKIT value or a found path; a joined path holds 64 bytes.
enum : uint16_t { kDirToolSize = 128, kJoinedPathSize = 64 };

typedef void (*FoundFile)(void* arg, const char* path);

// Sets dir_tool (kDirToolSize bytes) to the first GODIR.EXE found, or empty.
void LocateDirTool(Ctx& c, char* dir_tool);
// Calls fn for every entry of dir matching pattern that is not a directory,
// with dir and the found name joined, in the order the find service gives.
void FindFiles(Ctx& c, FoundFile fn, void* arg, const char* dir, const char* pattern);
// One find step: the first when *step is 0, else the next. The new counter,
// -1 when nothing more was found.
int16_t FindStep(Ctx& c, const char* path, FindData* fd, int16_t* step);
// dir and name into out (kJoinedPathSize bytes) with one backslash between
// them; false when it does not fit (out is then empty).
bool JoinPath(char* out, const char* dir, const char* name);
// The callback of LocateDirTool: arg is the DirTool buffer.
void TakeFirstMatch(void* arg, const char* path);

}  // namespace ko
