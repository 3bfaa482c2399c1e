// KOJRUN's whole run from any command line: switches, targets (tag files,
// other files, archive members, missing names), jump lines and further
// arguments, with keys for the dialogs it may open. Whatever the run, it
// ends with 0 or 1, the launcher's area is untouched or holds well-formed
// records, and the tag files change only by the fix-up and a visited mark.
// Input: the number of arguments (byte mod 7), each argument (ended by a
// zero byte), then the keys for the dialogs.
#include <cstring>
#include <memory>

#include "fuzz/key_sim.h"
#include "jumper/main.h"
#include "support/run_kojrun.h"

using namespace ko;
using namespace ko::fuzz;

namespace {

const char kSectioned[] = "----------------- C:\\SRC\\MAIN.C\r\n12: \x1b[7;33mx\x1b[m\r\n";
const char kPlain[] = "C:\\A.C(5): x\r\nREADME   TXT     12  C:\\DOC\\\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzData in(data, size);
  std::vector<std::string> args = {"-*AJB@"};
  for (int i = 0, n = in.Byte() % 7; i < n; ++i) args.push_back(in.Text(300, 0));
  // One machine for the whole run, reset after each input (which so frees
  // all it allocated, and libFuzzer need not run it again for a leak).
  static KeySim sim;
  sim.keys = in.Text(200);
  sim.SetCurrentDir("C:\\TMP");
  sim.SetCurrentDir("C:\\WORK");
  sim.SetEnv("TMP", "C:\\TMP");
  sim.PutFile("C:\\WORK\\A.TAG", kSectioned);
  sim.PutFile("C:\\WORK\\B.TAG", kPlain);
  sim.PutFile("C:\\WORK\\X.C", "int main;\r\n");
  // Through the memory services, which let the next reset clear only the
  // pages written.
  sim.FarWrite(JumpMachine::kAreaFar, std::string(JumpMachine::kAreaSize, '\xEE').data(), JumpMachine::kAreaSize);

  auto c = std::make_unique<Ctx>();
  int exit = test::RunKojrun(sim, *c, args);
  Require(exit == 0 || exit == 1, "the run ends with 0 or 1", std::to_string(exit));
  std::string a(JumpMachine::kAreaSize, '\0');
  sim.FarRead(JumpMachine::kAreaFar, a.data(), JumpMachine::kAreaSize);
  Require(a == std::string(JumpMachine::kAreaSize, '\xEE') || WellFormedArea(a),
          "the area is untouched or holds records", a);
  if (a.compare(1, 3, "/C ") == 0)
    Require(SingleCommandArea(a), "a single command holds no line end before its last", a);
  std::string why;
  Require(AllowedTagChange(kSectioned, sim.GetFile("C:\\WORK\\A.TAG"), &why),
          "A.TAG changes only by the fix-up and a mark", why);
  Require(AllowedTagChange(kPlain, sim.GetFile("C:\\WORK\\B.TAG"), &why), "B.TAG changes only by the fix-up", why);
  Require(sim.FarBlocksInUse() == 0, "no far block is left");
  sim.Reset();
  return 0;
}
