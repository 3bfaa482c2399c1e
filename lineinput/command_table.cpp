// KOJ.CFG is read afresh at every lookup, streamed through a small buffer on
// the stack: only its first kCommandTableSize bytes (up to a zero byte)
// count as the table, so no 4 KB block is needed.
#include "lineinput/command_table.h"

#include "base/context.h"
#include "base/text.h"
#include "lineinput/edit_state.h"
#include "platform/open_file.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/format.h"

namespace ko {

const char kBuiltInCommandTable[] =
    ".TAG.\t\t\tKOJ \r\n"
    ".f01.\t\t\tSIFTR -n -u -i -jf -s7 \r\n"
    ".f10.\t\t\t!#COMMAND \r\n"
    ".s01.\t\t\t!#SIFTR -? \r\n"
    ".hlp.\t\t\t!#KO -? \r\n";

namespace {

enum : uint16_t { kTemplateMax = kCommandSize - 1 };

// The table text byte by byte: the file (h >= 0) or the built-in text.
struct TableReader {
  Platform* p;
  int16_t h;
  const char* mem;
  uint16_t left, at, have;
  bool failed;
  char buf[64];
};

// The next byte, or -1 at the end of the table.
int16_t NextByte(TableReader& r) {
  if (r.h < 0) return *r.mem ? int16_t(uint8_t(*r.mem++)) : -1;
  if (r.at == r.have) {
    if (!r.left) return -1;
    int32_t n = r.p->files->Read(r.h, r.buf, r.left < sizeof r.buf ? r.left : uint16_t(sizeof r.buf));
    if (n < 0) r.failed = true;
    if (n <= 0) {
      r.left = 0;
      return -1;
    }
    r.have = uint16_t(n);
    r.at = 0;
    r.left = uint16_t(r.left - r.have);
  }
  uint8_t b = uint8_t(r.buf[r.at++]);
  if (b) return b;
  // A zero byte ends the table text.
  r.left = 0;
  r.at = r.have;
  return -1;
}

// The first place where key occurs anywhere in the table; from there past
// the word and the white space behind it, at most kTemplateMax bytes.
bool FindTemplate(TableReader& r, const char* key, char* tmpl) {
  const uint16_t klen = StrLen(key);
  char window[kCommandSize];
  uint16_t seen = 0;
  for (;;) {
    int16_t b = NextByte(r);
    if (b < 0) return false;
    memmove(window, window + 1, klen - 1u);
    window[klen - 1] = char(b);
    if (++seen >= klen && memcmp(window, key, klen) == 0) break;
  }
  // The match itself is read again from key, then the table goes on.
  uint8_t stage = 0;
  uint16_t n = 0;
  while (n < kTemplateMax) {
    int16_t b = *key ? int16_t(uint8_t(*key++)) : NextByte(r);
    if (b < 0) break;
    if (stage == 0 && !IsWhite(uint8_t(b))) continue;
    if (stage < 2 && IsWhite(uint8_t(b))) {
      stage = 1;
      continue;
    }
    stage = 2;
    tmpl[n++] = char(b);
  }
  tmpl[n] = 0;
  return true;
}

void TrimTemplate(char* t) {
  char* cut = StrFind(t, "\r\n");
  if (cut) *cut = 0;
  cut = StrFind(t, "//");
  if (cut) *cut = 0;
  uint16_t n = StrLen(t);
  while (n && IsWhite(uint8_t(t[n - 1]))) t[--n] = 0;
  // A lead byte whose second byte fell to the length limit.
  if (n && IsLeadByteAt(t, int16_t(n - 1))) t[n - 1] = 0;
}

// The first "%s" takes arg, "%%" gives "%", any other "%" stays as it is;
// the second byte of a double-byte character is never taken for a '%'. The
// result is cut to kTemplateMax bytes between characters.
void FillTemplate(char* out, const char* tmpl, const char* arg) {
  char buf[uint16_t(kCommandSize) + kEditTextSize];
  uint16_t n = 0;
  bool used = false;
  for (const char* t = tmpl; *t && n + 2u < sizeof buf; ++t) {
    if (IsLeadByte(uint8_t(t[0])) && t[1]) {
      buf[n++] = *t++;
    } else if (t[0] == '%' && t[1] == 's' && !used) {
      used = true;
      ++t;
      for (const char* a = arg; *a && n < sizeof buf - 1;) buf[n++] = *a++;
      continue;
    } else if (t[0] == '%' && t[1] == '%') {
      ++t;
    }
    buf[n++] = *t;
  }
  buf[n] = 0;
  CutToWidth(buf, kTemplateMax);
  StrCopy(out, kCommandSize, buf);
}

}  // namespace

int16_t LookupCommand(Ctx& c, const char* key, char* out) {
  // Room for the longest ExeDir: a cut name would open another file.
  char name[sizeof c.settings.ExeDir + 8];
  Format(name, sizeof name, "%sKOJ.CFG", c.settings.ExeDir);
  char k[kCommandSize];
  StrCopy(k, sizeof k, key);
  AppendChar(k, '.', sizeof k);

  TableReader r;
  r.p = c.platform;
  r.h = OpenDiskFile(*c.platform, name, kOpenRead);
  r.mem = kBuiltInCommandTable;
  r.left = kCommandTableSize;
  r.at = r.have = 0;
  r.failed = false;
  char tmpl[kCommandSize];
  bool found = FindTemplate(r, k, tmpl);
  if (r.h >= 0) {
    c.platform->files->Close(r.h);
    // A file that cannot be read counts as missing.
    if (r.failed) {
      r.h = -1;
      found = FindTemplate(r, k, tmpl);
    }
  }
  if (found)
    TrimTemplate(tmpl);
  else
    StrCopy(tmpl, sizeof tmpl, "%s");
  FillTemplate(out, tmpl, c.settings.EditorCommand);
  return 0;
}

}  // namespace ko
