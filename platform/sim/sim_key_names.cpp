#include "platform/sim/sim_key_names.h"

#include <stdexcept>

namespace ko::sim {

std::string UpperAscii(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s;
}

namespace {

bool TakePrefix(std::string* s, const char* prefix) {
  std::string p = prefix;
  if (s->compare(0, p.size(), p) != 0 || s->size() == p.size()) return false;
  s->erase(0, p.size());
  return true;
}

}  // namespace

[[noreturn]] void NoSuchKey(const std::string& name) {
  throw std::invalid_argument("this machine has no key named '" + name + "'");
}

bool CharacterKeyBytes(const KeyName& k, std::string* out) {
  if (k.alt || k.grey || k.fkey) return false;
  if (k.base.size() == 1) {
    char ch = k.base[0];
    *out = std::string(1, k.ctrl ? char(ch - 'A' + 1) : k.shift ? ch : char(ch - 'A' + 'a'));
    return true;
  }
  static const struct {
    const char* base;
    char byte;
  } kKeys[] = {{"ESC", 0x1B}, {"ENTER", '\r'}, {"TAB", '\t'}, {"BS", '\b'}, {"SPACE", ' '}};
  for (const auto& key : kKeys) {
    if (k.base == key.base) {
      *out = std::string(1, key.byte);
      return true;
    }
  }
  return false;
}

KeyName ParseKeyName(const std::string& name) {
  KeyName k;
  std::string s = UpperAscii(name);
  for (bool more = true; more;) {
    more = false;
    if (TakePrefix(&s, "SHIFT+")) more = k.shift = true;
    if (TakePrefix(&s, "CTRL+")) more = k.ctrl = true;
    if (TakePrefix(&s, "ALT+")) more = k.alt = true;
    if (TakePrefix(&s, "GREY ") || TakePrefix(&s, "GRAY ")) more = k.grey = true;
  }
  static const struct {
    const char* alias;
    const char* base;
  } kAliases[] = {
      {"ROLL UP", "PGUP"},  {"PAGEUP", "PGUP"},  {"ROLL DOWN", "PGDN"}, {"PAGEDOWN", "PGDN"},
      {"HOME/CLR", "HOME"}, {"HELP", "END"},     {"INSERT", "INS"},     {"DELETE", "DEL"},
      {"ESCAPE", "ESC"},    {"RETURN", "ENTER"}, {"BACKSPACE", "BS"},
  };
  for (const auto& a : kAliases)
    if (s == a.alias) s = a.base;
  static const char* const kBases[] = {"PGUP", "PGDN", "HOME",  "END", "INS",  "DEL",  "ESC",  "ENTER",
                                       "TAB",  "BS",   "SPACE", "UP",  "DOWN", "LEFT", "RIGHT"};
  bool known = false;
  for (const char* b : kBases) known = known || s == b;
  if (s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z') known = true;
  if (s.size() >= 2 && s.size() <= 3 && s[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n = (s[i] >= '0' && s[i] <= '9') ? n * 10 + (s[i] - '0') : -100;
    if (n >= 1 && n <= 15) {
      k.fkey = n;
      known = true;
    }
  }
  if (!known) throw std::invalid_argument("unknown key name '" + name + "'");
  k.base = s;
  return k;
}

}  // namespace ko::sim
