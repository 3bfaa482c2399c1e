#include "platform/sim/sim_pc98.h"

#include <string.h>

namespace ko::sim {

namespace {

// Editing keys in the service's order, with their built-in codes.
struct EditKey {
  const char* base;
  bool shift;
  const char* code;
};
const EditKey kEditKeys[11] = {
    {"PGUP", false, "\x12"}, {"PGDN", false, "\x13"}, {"INS", false, "\x1bP"},  {"DEL", false, "\x7f"},
    {"UP", false, "\x0b"},   {"LEFT", false, "\x08"}, {"RIGHT", false, "\x0c"}, {"DOWN", false, "\x0a"},
    {"HOME", false, "\x1a"}, {"END", false, "\x1bH"}, {"HOME", true, "\x1e"},
};

// Plain function keys 1 to 10 send ESC and one letter; the others ESC, a
// prefix and the key number ("\es3", "\ec12", "\ef13").
const char kPlainLetters[] = "STUVWEJPQZ";
const char* const kPlainLabels[10] = {" C1  ", " CU  ", " CA  ", " S1  ", " SU  ",
                                      "VOID ", "NWL  ", "INS  ", "REP  ", " ^Z  "};

std::string FunctionCode(int group, int key) {
  if (group == 0 && key <= 10) return std::string("\x1b") + kPlainLetters[key - 1];
  return std::string("\x1b") + "fsc"[group] + std::to_string(key);
}

int FunctionOffset(int group, int key) {
  static const int kBase[3] = {0, SimPc98Keys::kShiftOffset, SimPc98Keys::kCtrlOffset};
  return kBase[group] + (key - 1) * 16;
}

std::string Sent(const std::vector<uint8_t>& area, int off, int n) {
  std::string s;
  for (int i = 0; i < n && area[size_t(off + i)] != 0; ++i) s += char(area[size_t(off + i)]);
  return s;
}

}  // namespace

std::vector<uint8_t> SimPc98Keys::StartupArea() {
  // Built once: every power-on takes a copy.
  static const std::vector<uint8_t> kStartup = BuildStartupArea();
  return kStartup;
}

std::vector<uint8_t> SimPc98Keys::BuildStartupArea() {
  std::vector<uint8_t> a(kAreaSize, 0);
  for (int group = 0; group < 3; ++group) {
    for (int key = 1; key <= 15; ++key) {
      int off = FunctionOffset(group, key);
      a[size_t(off)] = 0xFE;
      std::string label = (group == 0 && key <= 10) ? kPlainLabels[key - 1] : "     ";
      memcpy(&a[size_t(off + 1)], label.data(), 5);
      std::string code = FunctionCode(group, key);
      memcpy(&a[size_t(off + 6)], code.data(), code.size());
    }
  }
  for (int i = 0; i < 11; ++i) {
    const char* code = kEditKeys[i].code;
    memcpy(&a[size_t(kEditOffset + i * 6)], code, strlen(code));
  }
  return a;
}

void SimPc98Keys::Reset() {
  area = StartupArea();
  key_line_calls.clear();
}

std::string SimPc98Keys::Send(const KeyName& k, const std::string& name) const {
  std::string bytes;
  if (CharacterKeyBytes(k, &bytes)) return bytes;
  if (k.alt || k.grey) NoSuchKey(name);
  if (k.fkey) {
    if (k.shift && k.ctrl) NoSuchKey(name);
    int group = k.ctrl ? 2 : k.shift ? 1 : 0;
    std::string s = Sent(area, FunctionOffset(group, k.fkey) + 6, 10);
    return s.empty() ? FunctionCode(group, k.fkey) : s;
  }
  // Ctrl+Home is the IBM name of Shift+HOME/CLR.
  bool shifted_home = k.base == "HOME" && (k.shift || k.ctrl);
  for (int i = 0; i < 11; ++i) {
    const EditKey& e = kEditKeys[i];
    if (k.base != e.base || e.shift != shifted_home) continue;
    std::string s = Sent(area, kEditOffset + i * 6, 6);
    return s.empty() ? std::string(e.code) : s;
  }
  NoSuchKey(name);
}

}  // namespace ko::sim
