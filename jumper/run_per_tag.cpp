#include "jumper/run_per_tag.h"

#include "console/keyboard.h"
#include "base/context.h"
#include "base/messages.h"
#include "base/run_command.h"
#include "base/safe_name.h"
#include "base/tag_separator.h"
#include "jumper/parse_tag_line.h"
#include "base/text.h"
#include "lineinput/line_editor.h"
#include "platform/cstr.h"
#include "platform/format.h"
#include "platform/open_file.h"
#include "platform/stream.h"

namespace ko {
namespace {

// The tag file read as a DOS text-mode stream: CR LF comes as LF, and a
// byte 0x1A ends the file.
struct TextFile {
  int16_t h;
  uint16_t pos, len;
  // A byte read to see whether a full line went on, read again first.
  int16_t pending;
  bool end;
  // A read failed: the line it cut is not used, and the walk gives 1.
  bool failed;
  uint8_t buf[128];
};

bool Fill(Ctx& c, TextFile& f) {
  if (f.pos < f.len) return true;
  if (f.end) return false;
  int32_t n = c.platform->files->Read(f.h, f.buf, sizeof f.buf);
  f.pos = 0;
  f.len = n > 0 ? uint16_t(n) : 0;
  f.end = n <= 0;
  f.failed = n < 0;
  return n > 0;
}

int16_t NextByte(Ctx& c, TextFile& f) {
  if (f.pending >= 0) {
    int16_t b = f.pending;
    f.pending = -1;
    return b;
  }
  if (!Fill(c, f)) return -1;
  uint8_t b = f.buf[f.pos++];
  if (b == 0x1A) {
    f.end = true;
    f.pos = f.len;
    return -1;
  }
  if (b == '\r' && Fill(c, f) && f.buf[f.pos] == '\n') {
    ++f.pos;
    return '\n';
  }
  return b;
}

// Up to size - 1 bytes, through the first LF; false at the end of the file
// and when a read fails. *cut says that the line goes on after them: the
// rest comes as the next line. The LF right after a full line is its own.
bool ReadLine(Ctx& c, TextFile& f, char* line, uint16_t size, bool* cut) {
  uint16_t n = 0;
  *cut = false;
  while (n + 1u < size) {
    int16_t b = NextByte(c, f);
    if (b < 0) break;
    line[n++] = char(b);
    if (b == '\n') break;
  }
  line[n] = 0;
  if (n + 1u == size && line[n - 1] != '\n') {
    int16_t b = NextByte(c, f);
    *cut = b >= 0 && b != '\n';
    if (*cut) f.pending = b;
  }
  return n > 0 && !f.failed;
}

// The command for one entry line, shown for editing while CTRL is held,
// then run. Names that were cut (*name_cut), cannot be passed safely or do
// not fit (this buffer or the interpreter's command line) are skipped.
// False when the command interpreter could not be started.
bool RunEntry(Ctx& c, const char* word, char* line, bool line_cut, bool* name_cut) {
  char file[kEntrySize], archive[kEntrySize];
  const char* cut;
  ParseTagLine(c, line, line_cut, file, archive, &cut);
  *name_cut = cut != nullptr;
  if (cut) {
    ReportRefusedName(c, kMsgEntryCut, cut);
    return true;
  }
  char buf[2 + kArgTextSize];
  char* cmd = buf + 2;
  cmd[0] = 0;
  if (archive[0] || file[0]) {
    char name[kArgTextSize], quoted[kArgTextSize];
    bool fit = archive[0] ? Format(name, sizeof name, "%s;%s", archive, file) < int32_t(sizeof name)
                          : StrCopy(name, sizeof name, file);
    if (fit && !IsSafeName(c, name)) {
      ReportRefusedName(c, kMsgEntryUnsafe, name);
      return true;
    }
    if (!fit || c.platform->process->QuoteArgument(name, quoted, sizeof quoted) < 0 ||
        Format(cmd, kArgTextSize, "%s %s", word, quoted) >= int32_t(kArgTextSize)) {
      StreamPrintf(*c.platform, kStdErr, kMsgEntryTooLong, file);
      return true;
    }
  }
  uint8_t shift;
  GetShiftState(c, &shift);
  if ((shift & kShiftCtrl) && EditLine(c, cmd, -1, 76, 1, int8_t(c.settings.EdRight), kTitleCommand, 0) == kEsc)
    cmd[0] = 0;
  int16_t status = cmd[0] ? RunCommandLine(c, cmd) : 0;
  if (status == ProcessService::kRunTooLong) StreamPrintf(*c.platform, kStdErr, kMsgEntryTooLong, file);
  return status != ProcessService::kRunNotStarted;
}

}  // namespace

int16_t RunPerTag(Ctx& c, const char* word, const char* tag_file) {
  TextFile f;
  f.h = OpenDiskFile(*c.platform, tag_file, kOpenRead);
  if (f.h < 0) return 1;
  f.pos = f.len = 0;
  f.pending = -1;
  f.end = f.failed = false;
  int16_t result = 0;
  char line[256];
  bool cut, skip_rest = false;
  while (ReadLine(c, f, line, sizeof line, &cut)) {
    // The rest of a line whose name was cut is the rest of that name.
    if (skip_rest) {
      skip_rest = cut;
      continue;
    }
    char* lf = StrChr(line, '\n');
    if (lf) *lf = 0;
    StripEscapes(line);
    if (StartsWith(line, kSeparator)) {
      result = 1;
      break;
    }
    // Without an interpreter every further entry would fail alike; an entry
    // whose command is too long is skipped on its own.
    bool name_cut;
    if (!RunEntry(c, word, line, cut, &name_cut)) {
      result = 1;
      break;
    }
    skip_rest = name_cut && cut;
  }
  c.platform->files->Close(f.h);
  return f.failed ? 1 : result;
}

}  // namespace ko
