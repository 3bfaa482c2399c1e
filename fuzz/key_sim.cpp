#include "fuzz/key_sim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/machine.h"
#include "base/context.h"
#include "lineinput/line_editor.h"
#include "platform/sjis.h"

namespace ko::fuzz {

namespace {

const char* const kKeyNames[] = {
    "Up",
    "Down",
    "Left",
    "Right",
    "Home",
    "End",
    "PgUp",
    "PgDn",
    "Ins",
    "Del",
    "Enter",
    "Tab",
    "ESC",
    "BS",
    "Ctrl+Home",
    "Space",
    "F1",
    "F2",
    "F3",
    "F10",
    "Shift+F1",
    "Shift+F2",
    "Ctrl+F1",
    "Ctrl+F10",
    "HOME/CLR",
    "HELP",
    "ROLL UP",
    "ROLL DOWN",
    "Shift+HOME/CLR",
};
enum : uint8_t { kKeyNameCount = sizeof kKeyNames / sizeof kKeyNames[0] };

}  // namespace

void KeySim::Reset() {
  SimPlatform::Reset();
  keys.clear();
  on_wait = nullptr;
  empties_ = 0;
}

int16_t KeySim::DirectConsoleInput() {
  int16_t b = SimPlatform::DirectConsoleInput();
  if (b < 0)
    NoteEmpty();
  else
    empties_ = 0;
  return b;
}

bool KeySim::KbdPeekExtended(uint8_t* ch, uint8_t* scan) {
  bool ready = SimPlatform::KbdPeekExtended(ch, scan);
  if (!ready)
    NoteEmpty();
  else
    empties_ = 0;
  return ready;
}

void KeySim::NoteEmpty() {
  if (++empties_ < 2) return;
  empties_ = 0;
  if (on_wait) on_wait();
  // KO_FUZZ_TRACE=1 shows the keys as they are played (to read a finding).
  static const bool trace = getenv("KO_FUZZ_TRACE");
  if (trace && !keys.empty()) fprintf(stderr, "[wait] next key byte %02x\n", uint8_t(keys[0]));
  PlayNext();
}

void KeySim::PlayNext() {
  if (keys.empty()) {
    PressKey("ESC");
    return;
  }
  uint8_t b = uint8_t(keys[0]);
  uint8_t next = keys.size() > 1 ? uint8_t(keys[1]) : 0x40;
  if (b >= 0xFD) {
    keys.erase(0, 2);
    if (b == 0xFF) {
      HoldKeys(next & 1 ? "Shift" : "");
      return;
    }
    try {
      PressKey(kKeyNames[next % kKeyNameCount]);
    } catch (const std::invalid_argument&) {
      // A key this model has no name for: nothing is pressed.
    }
    return;
  }
  if (IsLeadByte(b)) {
    // A double-byte character comes as its two bytes, the second a valid
    // second byte (0x40 to 0xFC without 0x7F), as the keyboard sends it.
    keys.erase(0, 2);
    if (next < 0x40 || next == 0x7F || next > 0xFC) next = uint8_t(0x40 + next % 0x3F);
    TypeText(std::string{char(b), char(next)});
    return;
  }
  keys.erase(0, 1);
  TypeText(std::string(1, char(b)));
}

EditorRig::EditorRig(sim::MachineModel model) : EditorRig(std::make_unique<KeySim>(model)) {}

EditorRig::EditorRig(std::unique_ptr<KeySim> machine)
    : owned(std::move(machine)), sim(*owned), c(std::make_unique<Ctx>()) {
  memset(c.get(), 0, sizeof(Ctx));
  c->platform = &sim;
  strcpy(c->settings.EditorCommand, "vane");
  strcpy(c->settings.ExeDir, "C:\\BIN\\");
  c->settings.HistorySelector = 1;
  c->settings.EdLeft = 37;
  c->settings.EdRight = 32;
  c->settings.EdAttr = 7;
  sim.Run([&] {
    StartMachineDetection(*c);
    StartMachineLayer(*c);
  });
  sim.ClearOutput();
}

int EditorRig::Edit(const std::string& initial, int8_t cursor, int8_t w, uint8_t insert, KeyCode* key) {
  width = w;
  size_t room = std::max<size_t>(size_t(w) + 1, initial.size() + 1);
  buffer.reset(new char[2 + room]);
  memset(buffer.get(), 0x55, 2 + room);
  memcpy(Text(), initial.c_str(), initial.size() + 1);
  return sim.Run([&] { *key = EditLine(*c, Text(), cursor, w, insert, c->settings.EdRight, "FUZZ", 0); });
}

std::string PrintableText(const std::string& raw) {
  std::string s;
  for (size_t i = 0; i < raw.size(); ++i) {
    uint8_t b = uint8_t(raw[i]);
    if (IsLeadByte(b)) {
      if (i + 1 >= raw.size()) break;
      uint8_t t = uint8_t(raw[i + 1]);
      s += char(b);
      s += char(t >= 0x40 && t != 0x7F && t <= 0xFC ? t : 0x40);
      ++i;
    } else if (b >= 0x20 && b != 0x7F && b < 0xFD) {
      s += char(b);
    }
  }
  return s;
}

}  // namespace ko::fuzz
