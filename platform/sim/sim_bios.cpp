// The BIOS and driver services of the simulated machine.
#include "platform/sim/sim_impl.h"

namespace ko::sim {

namespace {

// Bytes of the IBM BIOS data area.
const FarAddr kBiosColumns = MakeFar(0x0040, 0x004A);
const FarAddr kBiosCursor = MakeFar(0x0040, 0x0050);

}  // namespace

void SimPlatform::SetupMachine() {
  impl_->mem.Set8(kBiosColumns, 80);
}

void SimPlatform::ConsoleByte(uint8_t b) { impl_->console.push_back(char(b)); }

void SimPlatform::FastConsoleOut(uint8_t c) { ConsoleByte(c); }

int16_t SimPlatform::DirectConsoleInput() { return impl_->kbd.DosPoll(); }

uint8_t SimPlatform::ConsoleInputNoEcho() {
  int16_t b = impl_->kbd.DosPoll();
  if (b < 0) throw SimInputExhausted{};
  return uint8_t(b);
}

bool SimPlatform::ConsoleInputReady() {
  if (impl_->kbd.DosReady()) return true;
  impl_->kbd.NoteEmptyPoll();
  return false;
}

uint8_t SimPlatform::InPort8(uint16_t) { return 0xFF; }
uint16_t SimPlatform::InPort16(uint16_t) { return 0xFFFF; }
void SimPlatform::OutPort8(uint16_t, uint8_t) {}

FarAddr SimPlatform::GetVector(uint8_t intno) { return impl_->mem.Get16(MakeFar(0, uint16_t(intno * 4))) | (FarAddr(impl_->mem.Get16(MakeFar(0, uint16_t(intno * 4 + 2)))) << 16); }

uint16_t SimPlatform::VideoGetMode() { return 0x5003; }
FarAddr SimPlatform::VideoDosVBuffer() { return 0; }

int16_t SimPlatform::VideoGetCursor(uint8_t* row, uint8_t* col) {
  *col = impl_->mem.Get8(kBiosCursor);
  *row = impl_->mem.Get8(kBiosCursor + 1);
  return 0;
}

bool SimPlatform::KbdPeekExtended(uint16_t* ax) { return impl_->kbd.BiosPeek(ax); }
uint16_t SimPlatform::KbdReadExtended() { return impl_->kbd.BiosRead(); }

// Services that this machine does not have: the interrupt returns at once
// and the registers come back as they went in.
uint16_t SimPlatform::Int90ShiftFlags() { return 0x0800; }
uint16_t SimPlatform::Int90SetKey(uint8_t mode, uint16_t, uint16_t, const uint8_t*) { return uint16_t(0x0E00 | mode); }
uint16_t SimPlatform::Int90GetKey(uint16_t, uint8_t*, uint16_t* len) {
  *len = 0;
  return 0x0F00;
}
void SimPlatform::Pc98ReadKeys(uint8_t*) {}
void SimPlatform::Pc98WriteKeys(const uint8_t*) {}
void SimPlatform::Pc98KeyLine(uint16_t) {}
uint16_t SimPlatform::FmpCall(uint16_t ax) { return ax; }
uint8_t SimPlatform::EmsStatus() { return 0x40; }
uint8_t SimPlatform::EmsPageFrame(uint16_t*) { return 0x41; }
uint8_t SimPlatform::EmsFindNamedHandle(const char*, uint16_t*) { return 0x54; }
uint8_t SimPlatform::EmsMapPage(uint8_t, uint16_t, uint16_t) { return 0x44; }

}  // namespace ko::sim
