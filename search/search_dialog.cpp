#include "search/search_dialog.h"

#include "console/window.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "base/messages.h"
#include "base/safe_name.h"
#include "base/text.h"
#include "lineinput/line_editor.h"
#include "platform/cstr.h"
#include "platform/stream.h"
#include "search/command_chain.h"
#include "search/dir_tool.h"

namespace ko {
namespace {

enum : uint8_t { kFieldWidth = 76 };
enum : int16_t { kFinish = -1 };

// A field as the line editor needs it: two bytes in front, width + 1 bytes.
struct Field {
  char front[2];
  char text[kFieldWidth + 1];
};

const char* const kTitles[3] = {kTitleSearchText, kTitleSearchFiles, kTitleSearchOptions};

// Copies src into a field, cut to the width as the line editor cuts: never
// inside a double-byte character.
void FillField(Field& f, const char* src) {
  StrCopy(f.text, sizeof f.text, src);
  if (IsLeadByteAt(f.text, kFieldWidth - 1)) f.text[kFieldWidth - 1] = 0;
}

// An environment value less one leading '-' or '/', cut to the field's
// width (never inside a double-byte character); null when not set. The
// value is read into the work buffer, which holds any DOS environment.
const char* OptionValue(Ctx& c, const char* name) {
  char* buf = reinterpret_cast<char*>(c.Work);
  if (c.platform->process->GetEnv(name, buf, kWorkSize) < 0) return nullptr;
  if (buf[0] == '-' || buf[0] == '/') ++buf;
  CutText(buf, kFieldWidth);
  return buf;
}

void DefaultOptions(Ctx& c, const char* file_spec, char* out) {
  StrCopy(out, kArgTextSize, "KO /e0");
  const char* v = OptionValue(c, "KOJ");
  if (!v) {
    StrAppend(out, kArgTextSize, "sun3");
    v = OptionValue(c, "KO");
  }
  if (v) StrAppend(out, kArgTextSize, v);
  int16_t h = file_spec[0] ? c.platform->files->Open(file_spec, kOpenRead) : int16_t(-1);
  if (h >= 0) {
    c.platform->files->Close(h);
    StrAppend(out, kArgTextSize, "u0");
  }
  StrAppend(out, kArgTextSize, "q");
}

int16_t NextField(Ctx& c, int16_t field, KeyCode k) {
  if (k == kKeyFinish) return kFinish;
  if (k == kKeyPgDn) return int16_t((field + 2) % 3);
  if (k == kKeyPgUp || k == kTab) return int16_t((field + 1) % 3);
  return field == 2 || c.settings.FastFlag ? int16_t(kFinish) : int16_t(field + 1);
}

// The field loop: each window opens on the rows of the one before it.
void RunFields(Ctx& c, Field* fields) {
  int16_t height = WindowGeometry[0].height;
  int16_t field = 0;
  while (field != kFinish) {
    if (field == 0) c.settings.HistorySelector = 2;
    KeyCode k = EditLine(c, fields[field].text, -1, kFieldWidth, 1, int8_t(c.settings.EdRight), kTitles[field], 0);
    c.settings.HistorySelector = 1;
    if (k == kEsc) ExitProgram(c, 0);
    StreamPrintf(*c.platform, kStdErr, "\x1b[%dA", height);
    field = NextField(c, field, k);
  }
  StreamPrintf(*c.platform, kStdErr, "\x1b[%dB", height);
}

[[noreturn]] void ChainTooLong(Ctx& c) {
  StreamWrite(*c.platform, kStdErr, kMsgChainTooLong);
  ExitProgram(c, 1);
}

// The names the chain takes from the environment and the system go into its
// lines as they are: one that would change a line ends the run first.
void RefuseUnsafeNames(Ctx& c, const char* dir_tool) {
  const char* names[] = {dir_tool, c.settings.StartDir, c.settings.TempTagFile};
  for (const char* n : names) {
    if (IsSafeName(c, n)) continue;
    ReportRefusedName(c, kMsgNameUnsafe, n);
    ExitProgram(c, 1);
  }
}

}  // namespace

int16_t SearchDialog(Ctx& c, const char* file_spec) {
  char dir_tool[kDirToolSize];
  int16_t n = c.platform->process->GetEnv("TREKIT", dir_tool, sizeof dir_tool);
  // A TREKIT value cut short would run another program.
  if (n == -2) ChainTooLong(c);
  if (n < 0) LocateDirTool(c, dir_tool);
  RefuseUnsafeNames(c, dir_tool);

  Field fields[3];
  char options[kArgTextSize];
  DefaultOptions(c, file_spec, options);
  FillField(fields[0], c.settings.EText);
  FillField(fields[1], file_spec);
  FillField(fields[2], options);
  if (!c.settings.ExeFlag) RunFields(c, fields);

  uint8_t list[kCommandListSize];
  if (BuildCommandList(c, fields[0].text, fields[1].text, fields[2].text, dir_tool, list) != 0) ChainTooLong(c);
  if (c.settings.LauncherSegment)
    c.platform->memory->FarWrite(FarPtr(c.settings.LauncherSegment, kAreaListStart), list, kCommandListSize);
  return 0;
}

}  // namespace ko
