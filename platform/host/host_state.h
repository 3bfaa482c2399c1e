// What the host services share: the DOS file layer, conventional and
// expanded memory, the writers of handles 1 and 2, console input, and the
// break handler the DOS services call on Ctrl-C or a signal that ends the
// run. HostPlatform owns one; each service that needs it holds a reference.
#pragma once
#include <stdint.h>

#include "platform/host/files/dos_files.h"
#include "platform/host/memory/host_ems.h"
#include "platform/host/memory/host_memory.h"
#include "platform/host/terminal/host_console_input.h"
#include "platform/host/terminal/host_screen_log.h"
#include "platform/host/terminal/host_terminal.h"
#include "platform/process_service.h"

namespace ko::host {

class HostState {
 public:
  // Drives from DOSDRIVE_A..Z, expanded memory with its page file and
  // device EMMXXXX0, the area of KO_LAUNCHER_AREA, the modifiers of KO_HOLD.
  HostState();
  ~HostState();
  HostState(const HostState&) = delete;
  HostState& operator=(const HostState&) = delete;

  // A terminal on standard input goes raw and its keys are decoded; the
  // writers that convert for a terminal pass on its cursor reports and
  // record the screen, which Ctrl+Z draws again when the job goes on.
  void AttachTerminal();

  // The writer behind handle 1 or 2, null for any other handle; the other
  // one has sent what it held, so that the two streams reach a shared
  // terminal in the order written.
  TerminalWriter* Writer(int16_t h);
  // A Ctrl+C typed ahead, or a signal that ends the run, calls the break
  // handler, as DOS checks at console output.
  void CheckBreak();
  // The same for a signal alone: at the start of every other DOS service.
  void CheckSignal();
  // The handler CheckBreak and CheckSignal call; none by default.
  void SetBreakHandler(BreakHandler fn, void* arg) {
    break_fn_ = fn;
    break_arg_ = arg;
  }
  // The BIOS shift byte from the keyboard's state.
  void SyncShift();

  DosFileSystem files;
  FarMemory memory;
  FileEms ems;
  // What the writers sent to a terminal; before them, as they record into
  // it up to their end.
  ScreenLog screen;
  TerminalWriter out{1};
  TerminalWriter err{2};
  ConsoleInput in{0, false};

 private:
  // Ctrl+Z in a terminal: the job stopped with the terminal as it was
  // found, and the screen drawn again when it goes on
  // (platform/host/host_suspend.cpp).
  void Suspend();
  void Redraw();

  BreakHandler break_fn_ = nullptr;
  void* break_arg_ = nullptr;
};

}  // namespace ko::host
