// The BIOS services of the simulated machine: INT 10h, I/O ports and the
// console's DOS calls (output through the console driver, input from the
// keyboard queues).
#include "platform/sim/sim_impl.h"

namespace ko::sim {

void SimPlatform::SetPortByte(uint16_t port, uint8_t v) { impl_->port8[port] = v; }
void SimPlatform::SetPortWord(uint16_t port, uint16_t v) { impl_->port16[port] = v; }

std::vector<uint8_t> SimPlatform::PortWrites(uint16_t port) const {
  auto it = impl_->port_writes.find(port);
  return it == impl_->port_writes.end() ? std::vector<uint8_t>() : it->second;
}

// A port nobody set reads as a floating bus, FFh.
uint8_t SimPlatform::InPort8(uint16_t port) {
  auto b = impl_->port8.find(port);
  if (b != impl_->port8.end()) return b->second;
  auto w = impl_->port16.find(port);
  return w != impl_->port16.end() ? uint8_t(w->second) : 0xFF;
}

uint16_t SimPlatform::InPort16(uint16_t port) {
  auto w = impl_->port16.find(port);
  if (w != impl_->port16.end()) return w->second;
  return uint16_t(InPort8(port) | (InPort8(uint16_t(port + 1)) << 8));
}

void SimPlatform::OutPort8(uint16_t port, uint8_t v) { impl_->port_writes[port].push_back(v); }

void SimPlatform::SetVideoBios(bool present) { impl_->video_bios = present; }
void SimPlatform::SetVideoMode(uint16_t ax) { impl_->video_ax = ax; }
void SimPlatform::SetDosVBuffer(FarPtr buffer) { impl_->dosv_buffer = buffer; }
void SimPlatform::SetBiosCursorAvailable(bool available) { impl_->bios_cursor = available; }

// Without a video BIOS the interrupt returns at once: AH stays 0Fh, ES:DI
// stays 0000:0000.
uint16_t SimPlatform::VideoGetMode() { return impl_->video_bios ? impl_->video_ax : 0x0F00; }
FarPtr SimPlatform::VideoDosVBuffer() { return impl_->video_bios ? impl_->dosv_buffer : FarPtr(); }

int16_t SimPlatform::VideoGetCursor(uint8_t* row, uint8_t* col) {
  if (!impl_->video_bios || !impl_->bios_cursor) return -1;
  int c = impl_->con.Col();
  *row = uint8_t(impl_->con.Row());
  *col = uint8_t(c >= SimTextScreen::kCols ? SimTextScreen::kCols - 1 : c);
  return 0;
}

void SimPlatform::ConsoleByte(uint8_t b) {
  impl_->console.push_back(char(b));
  impl_->con.Put(b);
}

void SimPlatform::FastConsoleOut(uint8_t c) { ConsoleByte(c); }

int16_t SimPlatform::DirectConsoleInput() { return impl_->kbd.DosPoll(); }

// It would wait for ever when nothing is queued.
uint8_t SimPlatform::ConsoleInputNoEcho() {
  if (!impl_->kbd.DosReady()) throw SimInputExhausted{};
  return uint8_t(impl_->kbd.DosPoll());
}

bool SimPlatform::ConsoleInputReady() {
  if (impl_->kbd.DosReady()) return true;
  impl_->kbd.NoteEmptyPoll();
  return false;
}

bool SimPlatform::KbdPeekExtended(uint16_t* ax) { return impl_->kbd.BiosPeek(ax); }
uint16_t SimPlatform::KbdReadExtended() { return impl_->kbd.BiosRead(); }

}  // namespace ko::sim
