#include "platform/host/host_bios_services.h"

#include "platform/file_service.h"
#include "platform/host/terminal/terminal_size.h"

namespace ko::host {

// No ports are decoded: reads float high, writes go nowhere.
uint8_t HostPorts::InPort8(uint16_t) { return 0xFF; }
uint16_t HostPorts::InPort16(uint16_t) { return 0xFFFF; }
void HostPorts::OutPort8(uint16_t, uint8_t) {}

// Mode 3 with the terminal's columns (80 when the screen output is no
// terminal, at most 255).
bool HostVideo::VideoGetMode(uint8_t* mode, uint8_t* columns) {
  uint16_t n = TerminalColumns(kStdErr);
  *mode = 3;
  *columns = uint8_t(n == 0 ? 80 : n > 255 ? 255 : n);
  return true;
}
FarPtr HostVideo::VideoDosVBuffer() { return {}; }  // no DOS/V
bool HostVideo::VideoGetCursor(uint8_t*, uint8_t*) { return false; }

// The keys come as BIOS words: scan code * 256 + character code.
bool HostKeyboard::KbdPeekExtended(uint8_t* ch, uint8_t* scan) {
  state_.CheckSignal();
  uint16_t word;
  bool ready = state_.in.Peek(&word);
  state_.SyncShift();
  if (!ready) return false;
  *ch = uint8_t(word);
  *scan = uint8_t(word >> 8);
  return true;
}

void HostKeyboard::KbdReadExtended(uint8_t* ch, uint8_t* scan) {
  uint16_t word = state_.in.Read();
  state_.SyncShift();
  *ch = uint8_t(word);
  *scan = uint8_t(word >> 8);
}

}  // namespace ko::host
