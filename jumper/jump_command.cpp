#include "jumper/jump_command.h"

#include "jumper/command_edit.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "jumper/handoff.h"
#include "jumper/resolve_path.h"
#include "jumper/tag_entry.h"
#include "base/messages.h"
#include "base/safe_name.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/format.h"

namespace ko {

char ConverterTable[256] =
    "ko_cnv_cfg="
    ".JSW.\tdoctx -S \r\n"
    ".JAW.\tdoctx -S \r\n"
    ".JBW.\tdoctx -S \r\n"
    ".WJ2.\twdtxt /WO \r\n";

namespace {

// The extension followed by '.' occurs among the table's keys.
bool IsConverted(const char* ext) {
  char key[kExtSize + 1];
  StrCopy(key, sizeof key, ext);
  AppendChar(key, '.', sizeof key);
  uint16_t n = StrLen(key);
  if (n < 3) return false;
  for (uint16_t i = 0; i + n <= sizeof ConverterTable && ConverterTable[i]; ++i)
    if (memcmp(ConverterTable + i, key, n) == 0) return true;
  return false;
}

const char* const kJumpFormats[4] = {
    "vane %s -EJ -J%d\r\n",
    "vane %s -J%d\r\n",
    "vane %s +%s -EJ -J%d\r\n",
    "vane %s +%s -J%d\r\n",
};

}  // namespace

void JumpCommand(Ctx& c, TagEntry& e) {
  char* file = e.EntryFile;
  char* archive = e.EntryArchive;
  // A cut name would open another file: refused before anything else.
  if (e.EntryCut) {
    ReportRefusedName(c, kMsgNameCut, e.EntryCut);
    ExitProgram(c, 1);
  }
  uint16_t len = StrLen(file);
  if (len < 3 || len > 40) {
    c.platform->process->ExplainEnd(SilentEnd::kNameLength, file, c.settings.JumpLine);
    ExitProgram(c, 1);
  }
  // A line the editor cannot be sent to is refused, not replaced by line 1.
  if (e.EntryLine == kLineTooBig) {
    ReportRefusedName(c, kMsgLineTooBig, file);
    ExitProgram(c, 1);
  }
  int16_t line = e.EntryLine <= 0 ? 1 : e.EntryLine;
  if (line == 1) c.settings.EjFlag = 0;

  char drive[kDriveSize], dir[kEntrySize], name[kNameSize], ext[kExtSize];
  SplitPath(file, drive, dir, name, ext);
  if (IsConverted(ext)) {
    StrCopy(file, kEntrySize, c.settings.TempDir);
    StrAppend(file, kEntrySize, name);
    StrAppend(file, kEntrySize, ".TXT");
    archive[0] = 0;
  }
  ResolvePath(c, archive[0] ? archive : file, kEntrySize);
  // Both names come from the tag file (the converted one from TMP); they go
  // into the command as they are.
  const char* names[] = {file, archive};
  for (const char* n : names) {
    if (IsSafeName(c, n)) continue;
    ReportRefusedName(c, kMsgNameUnsafe, n);
    ExitProgram(c, 1);
  }

  char* cmd = reinterpret_cast<char*>(c.Work);
  if (EditJumpCommand(c, file, archive, line, cmd, kTextSize)) {
    if (!StrAppend(cmd, kTextSize, "\r\n")) CommandTooLong(c);
  } else {
    const char* fmt = kJumpFormats[(archive[0] ? 2 : 0) + (c.settings.EjFlag ? 0 : 1)];
    if (archive[0])
      Format(cmd, kWorkSize, fmt, archive, file, int(line));
    else
      Format(cmd, kWorkSize, fmt, file, int(line));
  }
  HandOff(c, cmd);
  ExitProgram(c, 0);
}

}  // namespace ko
