// Keys a test presses, the shift keys it holds, and the key services of
// the PC-9800 (INT DCh) and of the INT 90h machine as the program calls them.
#include <string.h>

#include <stdexcept>

#include "platform/sim/sim_ibm_keys.h"
#include "platform/sim/sim_impl.h"
#include "platform/sim/sim_text_screen.h"

namespace ko::sim {

namespace {

const FarPtr kIbmShift = FarPtr(0x0040, 0x0017);
const FarPtr kPc98Shift = FarPtr(0x0000, 0x053A);

bool IsIbm(MachineModel m) { return m == MachineModel::kIbmAt || m == MachineModel::kIbmDosV; }

// A held shift key's bit: IBM BIOS byte, PC-9800 byte, INT 90h flags.
struct HeldKey {
  const char* name;
  uint8_t ibm, pc98, int90;
};
const HeldKey kHeldKeys[] = {
    {"SHIFT", 0x02, 0x01, 0x04}, {"RIGHTSHIFT", 0x01, 0x01, 0x04}, {"CTRL", 0x04, 0x10, 0x10},
    {"ALT", 0x08, 0x08, 0x08},   {"GRPH", 0x08, 0x08, 0x08},       {"CAPS", 0x40, 0x02, 0x01},
    {"KANA", 0x10, 0x04, 0x02},  {"SCROLLLOCK", 0x10, 0x04, 0x02},
};

}  // namespace

void SimPlatform::PressKey(const std::string& name) {
  Impl& m = *impl_;
  KeyName k = ParseKeyName(name);
  if (IsIbm(m.model)) {
    m.kbd.PushBios(IbmKeyWord(k, name));
    return;
  }
  std::string bytes;
  uint8_t flags = 0;
  if (IsPc98()) {
    bytes = m.pc98.Send(k, name);
  } else if (!CharacterKeyBytes(k, &bytes)) {
    bytes = m.int90.Send(m.int90.KeyOf(k, name, &flags));
  }
  for (char ch : bytes) m.kbd.PushByte(uint8_t(ch), flags);
}

void SimPlatform::TypeText(const std::string& sjis) {
  Impl& m = *impl_;
  for (char ch : sjis) {
    if (IsIbm(m.model))
      m.kbd.PushBios(IbmTypedWord(uint8_t(ch)));
    else
      m.kbd.PushByte(uint8_t(ch));
  }
}

void SimPlatform::TypeUtf8(const std::string& utf8) {
  std::string sjis = Utf8ToCp932(utf8);
  if (sjis.empty() && !utf8.empty()) throw std::invalid_argument("no CP932 form for '" + utf8 + "'");
  TypeText(sjis);
}

void SimPlatform::QueueConsoleInput(const std::string& bytes) {
  for (char ch : bytes) impl_->kbd.PushByte(uint8_t(ch));
}

size_t SimPlatform::KeysWaiting() const { return impl_->kbd.BytesWaiting() + impl_->kbd.BiosWaiting(); }

void SimPlatform::HoldKeys(const std::string& names) {
  uint8_t ibm = 0, pc98 = 0, int90 = 0;
  std::string s;
  for (char ch : names) s += (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find('+', start);
    std::string part = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool found = false;
    for (const HeldKey& h : kHeldKeys) {
      if (part != h.name) continue;
      found = true;
      ibm |= h.ibm;
      pc98 |= h.pc98;
      int90 |= h.int90;
    }
    if (!found) throw std::invalid_argument("unknown shift key '" + part + "'");
    if (end == std::string::npos) break;
    start = end + 1;
  }
  Impl& m = *impl_;
  if (IsIbm(m.model)) m.mem.Set8(kIbmShift, ibm);
  if (IsPc98()) m.mem.Set8(kPc98Shift, pc98);
  m.int90_held = int90;
}

void SimPlatform::FailInt90ShiftFlags(bool fail) { impl_->int90_fail = fail; }

// INT 90h on a machine without the service returns at once, the registers
// unchanged.
uint16_t SimPlatform::Int90ShiftFlags() {
  if (impl_->model != MachineModel::kInt90) return 0x0800;
  uint16_t flags = impl_->kbd.Int90Flags(impl_->int90_held);
  // A failing call leaves the flags of the held keys in AL: only AH tells.
  return impl_->int90_fail ? uint16_t(0x0100 | (flags & 0xFF)) : flags;
}

uint16_t SimPlatform::Int90SetKey(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) {
  if (impl_->model != MachineModel::kInt90) return uint16_t(0x0E00 | mode);
  return impl_->int90.Set(mode, key, len, text);
}

uint16_t SimPlatform::Int90GetKey(uint16_t key, uint8_t* text, uint16_t* len) {
  if (impl_->model != MachineModel::kInt90) return 0x0F00;
  return impl_->int90.Get(key, text, len);
}

SimPlatform::Int90Key SimPlatform::Int90KeyDefinition(uint16_t key) const {
  auto it = impl_->int90.defs.find(key);
  if (it == impl_->int90.defs.end()) throw std::invalid_argument("no INT 90h key " + std::to_string(key));
  return it->second;
}

void SimPlatform::SetInt90KeyDefinition(uint16_t key, const Int90Key& def) {
  Int90KeyDefinition(key);
  impl_->int90.defs[key] = def;
}

void SimPlatform::HideInt90Key(uint16_t key) { impl_->int90.hidden.insert(key); }

void SimPlatform::Pc98ReadKeys(uint8_t* area) {
  if (IsPc98()) memcpy(area, impl_->pc98.area.data(), SimPc98Keys::kAreaSize);
}

void SimPlatform::Pc98WriteKeys(const uint8_t* area) {
  if (IsPc98()) impl_->pc98.area.assign(area, area + SimPc98Keys::kAreaSize);
}

void SimPlatform::Pc98KeyLine(uint16_t ax) {
  if (IsPc98()) impl_->pc98.key_line_calls.push_back(ax);
}

std::vector<uint8_t> SimPlatform::Pc98KeyDefinitions() const { return impl_->pc98.area; }

void SimPlatform::SetPc98KeyDefinitions(const std::vector<uint8_t>& area) {
  if (area.size() != SimPc98Keys::kAreaSize) throw std::invalid_argument("the key area has 786 bytes");
  impl_->pc98.area = area;
}

std::vector<uint8_t> SimPlatform::Pc98StartupKeys() { return SimPc98Keys::StartupArea(); }

std::vector<uint16_t> SimPlatform::Pc98KeyLineCalls() const { return impl_->pc98.key_line_calls; }

}  // namespace ko::sim
