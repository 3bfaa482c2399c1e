// KOJ.CFG of any content, any key and any EditorCommand through
// LookupCommand: the command comes back terminated within its 64 bytes, at
// most 63 of them, and never ends in half a double-byte character.
// Input: a flag byte (bit 0 KOJ.CFG exists; bit 1 a deep ExeDir; bits 2-3
// the key: a function-key name, the extension of the next text, or the
// next text as it is), a byte for the key number, EditorCommand (up to 127
// bytes, ended by a zero byte), the key text (up to 63 bytes, ended by a
// zero byte), then KOJ.CFG.
#include <cstring>
#include <memory>

#include "fuzz/support.h"
#include "lineinput/command_table.h"
#include "platform/format.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

std::string WholeOnly(std::string s) {
  if (!WholeCharacters(s)) s.pop_back();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  uint8_t flags = in.Byte();
  uint8_t number = in.Byte();
  const std::string editor = WholeOnly(in.Text(kTextSize - 1, 0));
  std::string key = in.Text(kCommandSize - 1, 0);
  const std::string table = in.Rest();

  static const char* const kKinds[] = {".f%02d.", ".s%02d.", ".c%02d.", ".hlp."};
  char name[16];
  if (((flags >> 2) & 3) == 0) {
    Format(name, sizeof name, kKinds[number % 4], int(number % 12));
    key = name;
  } else if (((flags >> 2) & 3) == 1) {
    key = "." + key.substr(0, 3);
  }

  sim::SimPlatform sim;
  auto c = std::make_unique<Ctx>();
  memset(c.get(), 0, sizeof(Ctx));
  c->platform = &sim;
  std::strcpy(c->settings.EditorCommand, editor.c_str());
  std::string dir = "C:\\BIN\\";
  if (flags & 2) dir = "C:\\" + std::string(60, 'D') + "\\" + std::string(58, 'E') + "\\";
  std::strcpy(c->settings.ExeDir, dir.c_str());
  if (flags & 1) sim.PutFile(dir + "KOJ.CFG", table);

  std::unique_ptr<char[]> out(new char[kCommandSize]);
  memset(out.get(), 0x5A, kCommandSize);
  int exit = sim.Run([&] { Require(LookupCommand(*c, key.c_str(), out.get()) == 0, "LookupCommand gives 0"); });
  Require(exit == -1, "a lookup returns", std::to_string(exit));
  const void* z = memchr(out.get(), 0, kCommandSize);
  Require(z != nullptr, "the command is terminated within 64 bytes");
  std::string cmd(out.get());
  Require(WholeCharacters(cmd), "the command does not end in half a double-byte character", cmd);
  return 0;
}
