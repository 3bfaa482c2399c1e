#include "search/command_chain.h"

#include <stdarg.h>

#include "base/context.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/format.h"
#include "platform/open_file.h"

namespace ko {
namespace {

// The list is the chain less its last newline, so a longer chain cannot fit.
enum : uint16_t { kChainSize = kCommandListSize + 2 };

// Appends to the chain; false when the result did not fit.
bool Add(char* chain, const char* fmt, ...) {
  uint16_t n = StrLen(chain);
  va_list ap;
  va_start(ap, fmt);
  int32_t r = FormatV(chain + n, uint16_t(kChainSize - n), fmt, ap);
  va_end(ap);
  return r < int32_t(kChainSize - n);
}

// A line end inside a text would split its line into a further command.
bool HasLineEnd(const char* s) { return StrChr(s, '\n') || StrChr(s, '\r'); }

bool IsBinaryByte(uint8_t b) { return b <= 0x06 || (b >= 0x0E && b <= 0x19) || (b >= 0x1C && b <= 0x1F); }

// The options of a KO search: lower case, the tag file of "q=", " /i" for a
// search of file names, and one of the mode options. False when they no
// longer fit.
bool AddKoOptions(Ctx& c, char* opts, char* tag, const char* search, const char* files) {
  LowerAscii(opts);
  const char* q = StrFind(opts, "q=");
  if (q) {
    if (!StrCopy(tag, kArgTextSize - 4, q + 2)) return false;
    char* dot = StrRChr(tag, '.');
    if (dot) *dot = 0;
    StrAppend(tag, kArgTextSize, ".tag");
    if (!StrAppend(opts, kArgTextSize, " /q=") || !StrAppend(opts, kArgTextSize, tag)) return false;
  }
  if (!search[0] && !StrChr(opts, 'i') && !StrAppend(opts, kArgTextSize, " /i")) return false;
  const char* mode = c.settings.PlumyFlag     ? " /n0s0g0@"
                     : StrFind(files, ".LZH") ? " /!"
                     : IsBinaryFile(c, files) ? " /s0"
                                              : "";
  return StrAppend(opts, kArgTextSize, mode);
}

}  // namespace

int16_t IsBinaryFile(Ctx& c, const char* name) {
  int16_t h = OpenDiskFile(*c.platform, name, kOpenRead);
  if (h < 0) return 0;
  uint8_t head[128];
  int32_t n = c.platform->files->Read(h, head, sizeof head);
  c.platform->files->Close(h);
  for (int32_t i = 0; i < n; ++i)
    if (IsBinaryByte(head[i])) return 1;
  return 0;
}

int16_t ToCommandList(char* chain) {
  char* cur = chain;
  for (;;) {
    char* next = StrChr(cur + 1, '\n');
    if (!next || next - cur - 1 > 255) return -1;
    uint8_t n = uint8_t(next - cur - 1);
    *cur = char(n);
    if (n == 0) return int16_t(cur + 1 - chain);
    cur = next;
  }
}

int16_t BuildCommandList(Ctx& c, const char* search, const char* files, const char* options, const char* dir_tool,
                         uint8_t* list) {
  const char* texts[] = {search,
                         files,
                         options,
                         dir_tool,
                         c.settings.StartDir,
                         c.settings.TempTagFile,
                         c.settings.PlumyFlag ? c.settings.FirstArgument : ""};
  for (const char* t : texts)
    if (HasLineEnd(t)) return 1;
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(files, drive, dir, name, ext);
  bool dir_lines = !dir[0] && dir_tool[0];

  // StartDir for the back line: its trailing backslash dropped, except at a root.
  char start[kPathSize];
  StrCopy(start, sizeof start, c.settings.StartDir);
  uint16_t n = StrLen(start);
  if (n >= 2 && EndsWithChar(start, '\\') && start[n - 2] != ':') start[n - 1] = 0;

  char tag[kArgTextSize], opts[kArgTextSize];
  StrCopy(tag, sizeof tag, c.settings.TempTagFile);
  bool ok = StrCopy(opts, sizeof opts, options);
  const char* tail = "\n";
  if (StartsWith(options, "KO ")) {
    ok = ok && AddKoOptions(c, opts, tag, search, files);
  } else {
    // Another program: its output goes into the tag file.
    tail = StartsWith(options, "SIFTR ") ? " $.$ >%s\n" : ">%s\n";
  }

  char chain[kChainSize];
  chain[0] = 0;
  ok = ok && Add(chain, "\n");
  if (dir_lines) ok = ok && Add(chain, "/c %s %s\n", dir_tool, drive);
  ok = ok && Add(chain, "/c %s ", opts);
  if (search[0]) ok = ok && Add(chain, "\"%s\"", search);
  ok = ok && Add(chain, " %s%s", files, name[0] ? "" : "*.*") && Add(chain, tail, tag);
  if (dir_lines) ok = ok && Add(chain, "/c %s %s\n", dir_tool, start);
  ok = ok && Add(chain, "/c KOJRUN %s 1\n/c VANE %s -J1\n", tag, tag);
  if (c.settings.PlumyFlag && c.settings.FirstArgument[0])
    ok = ok && Add(chain, "/c PORTO %s\n", c.settings.FirstArgument);
  ok = ok && Add(chain, "\n");
  int16_t len = ok ? ToCommandList(chain) : -1;
  if (len < 0 || len > int16_t(kCommandListSize)) return 1;
  memset(list, 0, kCommandListSize);
  memcpy(list, chain, uint16_t(len));
  return 0;
}

}  // namespace ko
