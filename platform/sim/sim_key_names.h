// Key names as tests write them ("Shift+F3", "Grey Up", "ROLL UP"),
// taken apart into modifiers and one base name.
#pragma once
#include <string>

namespace ko::sim {

struct KeyName {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool grey = false;
  // Upper case, aliases folded: PGUP (ROLL UP), PGDN (ROLL DOWN), HOME
  // (HOME/CLR), END (HELP), INS, DEL, ESC, ENTER, TAB, BS, SPACE, UP,
  // DOWN, LEFT, RIGHT, F1 to F15, one letter A to Z.
  std::string base;
  // 1 to 15 for a function key, else 0.
  int fkey = 0;
};

// ASCII letters in upper case: key names and environment variable names
// match without regard to case.
std::string UpperAscii(std::string s);
// Throws std::invalid_argument for a name it cannot read.
KeyName ParseKeyName(const std::string& name);
// The bytes of a character key on the PC-9800 and INT 90h keyboards
// (letters, Ctrl+letter, ESC, Enter, Tab, BS, Space); false for others.
bool CharacterKeyBytes(const KeyName& k, std::string* out);
// The error for a key that the model has no such key for.
[[noreturn]] void NoSuchKey(const std::string& name);

}  // namespace ko::sim
