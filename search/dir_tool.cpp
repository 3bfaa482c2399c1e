#include "search/dir_tool.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"

namespace ko {
namespace {

const char kDirToolName[] = "GODIR.EXE";
// The copy of PATH: its value, an added ';' and the terminator.
enum : uint16_t { kPathCopySize = 256, kEntrySize = 128 };

}  // namespace

bool JoinPath(char* out, const char* dir, const char* name) {
  out[0] = 0;
  bool ok = StrCopy(out, kJoinedPathSize, dir) &&
            (!dir[0] || EndsWithChar(dir, '\\') || StrAppend(out, kJoinedPathSize, "\\")) &&
            StrAppend(out, kJoinedPathSize, name);
  if (!ok) out[0] = 0;
  return ok;
}

int16_t FindStep(Ctx& c, const char* path, FindData* fd, int16_t* step) {
  int16_t r = *step == 0 ? c.platform->files->FindFirst(path, 0xFFFF, fd) : c.platform->files->FindNext(fd);
  *step = r == 0 ? int16_t(*step + 1) : int16_t(-1);
  return *step;
}

void FindFiles(Ctx& c, FoundFile fn, void* arg, const char* dir, const char* pattern) {
  char path[kJoinedPathSize];
  // A search path that does not fit would search somewhere else: pass over.
  if (!JoinPath(path, dir, pattern)) return;
  FindData fd;
  int16_t step = 0;
  while (FindStep(c, path, &fd, &step) >= 0) {
    char found[kJoinedPathSize];
    fd.name[sizeof fd.name - 1] = 0;
    if (!(fd.attr & kAttrDirectory) && JoinPath(found, dir, fd.name)) fn(arg, found);
  }
}

void TakeFirstMatch(void* arg, const char* path) {
  char* dir_tool = static_cast<char*>(arg);
  if (!dir_tool[0] && StrFind(path, kDirToolName)) StrCopy(dir_tool, kDirToolSize, path);
}

void LocateDirTool(Ctx& c, char* dir_tool) {
  dir_tool[0] = 0;
  FindFiles(c, TakeFirstMatch, dir_tool, "", kDirToolName);
  char path[kPathCopySize];
  // Not set, or too long for the copy: a cut value could find another program.
  if (c.platform->process->GetEnv("PATH", path, kPathCopySize - 1) < 0) return;
  UpperAscii(path);
  AppendChar(path, ';', kPathCopySize);
  for (char* p = path; *p;) {
    char* end = StrChr(p, ';');
    uint16_t n = uint16_t(end - p);
    if (n + 2u <= kEntrySize) {
      char entry[kEntrySize];
      memcpy(entry, p, n);
      entry[n] = 0;
      AppendChar(entry, '\\', kEntrySize);
      FindFiles(c, TakeFirstMatch, dir_tool, entry, kDirToolName);
    }
    p = end + 1;
  }
}

}  // namespace ko
