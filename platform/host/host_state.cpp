// The host services' shared state: set up from the environment, the
// terminal attached, the standard writers, the break checks, the shift byte.
#include "platform/host/host_state.h"

#include <ctype.h>
#include <stdlib.h>

#include <string>

#include "platform/host/memory/host_page_file.h"
#include "platform/host/terminal/host_keys.h"
#include "platform/host/terminal/host_tty.h"

namespace ko::host {

namespace {

const FarPtr kShiftByte = FarPtr(0x0040, 0x0017);

// KO_HOLD: the modifiers it names (CTRL, SHIFT, ALT, in any case and
// order) as BIOS shift bits.
uint8_t HeldModifiers(const char* value) {
  std::string v = value ? value : "";
  for (char& c : v) c = char(toupper(uint8_t(c)));
  return uint8_t((v.find("CTRL") != std::string::npos ? kBiosCtrl : 0) |
                 (v.find("SHIFT") != std::string::npos ? kBiosShift : 0) |
                 (v.find("ALT") != std::string::npos ? kBiosAlt : 0));
}

}  // namespace

HostState::HostState() : ems(memory.Linear0(), HistoryPageFile()) {
  files.RememberListings(true);
  files.MapDrivesFromEnvironment();
  if (ems.Installed()) files.AddDevice("EMMXXXX0");
  memory.OnWrite([this](uint32_t lin, uint32_t n) { ems.Written(lin, n); });
  if (const char* area = getenv("KO_LAUNCHER_AREA")) memory.AttachArea(area);
  in.SetHeld(HeldModifiers(getenv("KO_HOLD")));
  in.OnWait([this] {
    out.Send();
    err.Send();
  });
  SyncShift();
}

HostState::~HostState() = default;

void HostState::AttachTerminal() {
  if (!StartRawTerminal(0)) return;
  in.SetDecode(true);
  // The replies come on the terminal the requests went to.
  for (TerminalWriter* w : {&out, &err}) {
    if (w->Converts()) w->OnCursorRequest([this] { in.CursorRequested(); });
    if (w->Converts()) w->Record(&screen);
  }
  in.OnSuspend([this] { Suspend(); }, [this] { Redraw(); });
}

TerminalWriter* HostState::Writer(int16_t h) {
  if (h == kStdOut) {
    err.Send();
    return &out;
  }
  if (h == kStdErr) {
    out.Send();
    return &err;
  }
  return nullptr;
}

void HostState::CheckSignal() {
  if (break_fn_ && g_run_ending) break_fn_(break_arg_);
}

void HostState::CheckBreak() {
  CheckSignal();
  if (break_fn_ && in.TakeBreak()) break_fn_(break_arg_);
}

void HostState::SyncShift() { memory.Poke8(kShiftByte, in.ShiftBits()); }

}  // namespace ko::host
