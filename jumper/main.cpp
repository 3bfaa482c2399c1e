#include "jumper/main.h"

#include "console/color_block.h"
#include "console/machine.h"
#include "console/maker_notice.h"
#include "base/context.h"
#include "console/exit_program.h"
#include "jumper/dispatch.h"
#include "jumper/handoff.h"
#include "base/messages.h"
#include "base/temp_dir.h"
#include "jumper/resolve_path.h"
#include "jumper/switches.h"
#include "base/text.h"
#include "platform/cmem.h"
#include "platform/cstr.h"
#include "platform/stream.h"

namespace ko {
namespace {

enum : int16_t { kMaxArgs = 64 };

void InitSettings(Ctx& c) {
  memset(&c.settings, 0, sizeof c.settings);
  memset(&c.console, 0, sizeof c.console);
  c.OnExit.fn = nullptr;
  StrCopy(c.settings.EditorCommand, kTextSize, "vane");
  c.settings.HistorySelector = 1;
  c.settings.EjFlag = 1;
  c.settings.EdLeft = ParseInt16(ColorValue(kItemEdLeft));
  c.settings.EdRight = ParseInt16(ColorValue(kItemEdRight));
  c.settings.EdAttr = ParseInt16(ColorValue(kItemEdAttr));
}

void SetExeDir(Ctx& c, const char* program) {
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(program, drive, dir, name, ext);
  c.settings.ExeDir[0] = 0;
  if (!StrAppend(c.settings.ExeDir, kTextSize, drive) || !StrAppend(c.settings.ExeDir, kTextSize, dir))
    c.settings.ExeDir[0] = 0;
}

void SetStartDir(Ctx& c) {
  char cur[64];
  // A directory that cannot be reported is taken as the drive's root.
  bool known = c.platform->files->CurrentDir(0, cur) == 0;
  MakeStartDir(c.platform->files->CurrentDrive(), known ? cur : nullptr, c.settings.StartDir);
}

// A '+' in the last argument splits it; the text after the '+' becomes a
// further argument (args has room for one beyond kMaxArgs).
int16_t SplitPlus(Ctx& c, char** args, int16_t count) {
  char* plus = count > 1 ? StrChr(args[count - 1], '+') : nullptr;
  if (!plus) return count;
  *plus = 0;
  args[count] = plus + 1;
  c.settings.PlusSplit = 1;
  return int16_t(count + 1);
}

void OnCtrlC(void* arg) {
  Ctx& c = *static_cast<Ctx*>(arg);
  c.platform->process->IgnoreBreak();
  ExitProgram(c, 0);
}

}  // namespace

void KojrunMain(Ctx& c, int argc, char** argv) {
  InitSettings(c);
  StartMachineDetection(c);

  char* args[kMaxArgs + 1];
  int16_t count = 0;
  for (; count < argc && count < kMaxArgs; ++count) args[count] = argv[count];
  SetExeDir(c, count ? args[0] : "");
  SetStartDir(c);
  GetTempDir(c, "TMP");
  MakeTempTagFile(c.settings.TempDir, c.settings.TempTagFile);
  count = SplitPlus(c, args, count);

  int16_t first = 1;
  ReadSwitches(c, args, count, &first);
  // The arguments left after the switches follow the program name.
  args[first - 1] = args[0];
  char** rest = args + first - 1;
  int16_t n = int16_t(count - first + 1);

  c.platform->process->SetBreakHandler(OnCtrlC, &c);
  StartMachineLayer(c);
  if (!c.settings.LFlag && !c.settings.ExeFlag) {
    StreamWrite(*c.platform, kStdErr, kBannerLine);
    StreamWrite(*c.platform, kStdErr, kMakerNotice);
    StreamWrite(*c.platform, kStdErr, "\n");
  }
  // Arguments beyond those read would be lost, and the rest mean something
  // else: refused like an over-long command line.
  if (argc > kMaxArgs) CommandTooLong(c);
  Dispatch(c, rest, n);
}

int KojrunEntry(Platform& p, int argc, char** argv) {
  static Ctx context;
  context.platform = &p;
  KojrunMain(context, argc, argv);
  __builtin_unreachable();
}

}  // namespace ko
