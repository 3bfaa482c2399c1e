#include "platform/sim/sim_int90.h"

namespace ko::sim {

namespace {

struct Key {
  const char* base;
  uint16_t id;
};
const Key kKeys[] = {
    {"PGUP", 0x8016}, {"PGDN", 0x8017},  {"INS", 0x0012},  {"DEL", 0x007F},  {"UP", 0x001E},
    {"LEFT", 0x001D}, {"RIGHT", 0x001C}, {"DOWN", 0x001F}, {"HOME", 0x000B},
};
enum : uint16_t { kCtrlHome = 0x000C, kF1 = 0x8001, kF10 = 0x800A };
enum : uint8_t { kRefused = 0x01 };

// Built-in codes: an identifier below 100h sends that byte; F1 to F10 send
// ESC and 'a' to 'j', ROLL UP and ROLL DOWN ESC 'u' and ESC 'd'.
std::string BuiltIn(uint16_t key) {
  if (key < 0x100) return std::string(1, char(key));
  if (key >= kF1 && key <= kF10) return std::string("\x1b") + char('a' + (key - kF1));
  return key == 0x8016 ? "\x1bu"
                       : "\x1b"
                         "d";
}

}  // namespace

void SimInt90Keys::Reset() {
  hidden.clear();
  // A definition is only ever changed, never added: once the keys are
  // there, their definitions are emptied in place.
  if (!defs.empty()) {
    for (auto& [key, def] : defs) def = {0, std::string()};
    return;
  }
  for (uint16_t k = kF1; k <= kF10; ++k) defs[k] = {0, std::string()};
  for (const Key& k : kKeys) defs[k.id] = {0, std::string()};
  defs[kCtrlHome] = {0, std::string()};
}

void SimInt90Keys::Set(uint8_t mode, uint16_t key, uint16_t len, const uint8_t* text) {
  auto it = defs.find(key);
  if (it == defs.end() || len > 15) return;
  it->second = {mode, std::string(reinterpret_cast<const char*>(text), len)};
}

// The text comes back behind one byte holding its length; at most the room
// given in text[0] is filled.
uint16_t SimInt90Keys::Get(uint16_t key, uint8_t* text, uint16_t* len) const {
  auto it = defs.find(key);
  if (it == defs.end() || hidden.count(key)) return uint16_t(kRefused << 8);
  size_t room = text[0] < 15 ? text[0] : 15;
  size_t n = it->second.text.size() < room ? it->second.text.size() : room;
  text[0] = uint8_t(n);
  for (size_t i = 0; i < n; ++i) text[1 + i] = uint8_t(it->second.text[i]);
  *len = uint16_t(n);
  return it->second.mode;
}

uint16_t SimInt90Keys::KeyOf(const KeyName& k, const std::string& name, uint8_t* flags) const {
  *flags = uint8_t((k.shift ? kShift : 0) | (k.ctrl ? kCtrl : 0));
  if (k.alt || k.grey) NoSuchKey(name);
  if (k.fkey) {
    if (k.fkey > 10) NoSuchKey(name);
    return uint16_t(kF1 + k.fkey - 1);
  }
  if (k.base == "HOME" && k.ctrl) return kCtrlHome;
  for (const Key& key : kKeys)
    if (k.base == key.base) return key.id;
  NoSuchKey(name);
}

std::string SimInt90Keys::Send(uint16_t key) const {
  const std::string& s = defs.at(key).text;
  return s.empty() ? BuiltIn(key) : s;
}

}  // namespace ko::sim
