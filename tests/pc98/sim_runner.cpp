// Runs KOJRUN's core on the simulated PC-9800 as a scenario file says and
// prints what the machine shows, for the emulator tests to compare with.
//   pc98_sim_runner SCENARIO
// Scenario lines (values in hex where they are bytes):
//   file DOSNAME HEX      a file on C:
//   env NAME=VALUE
//   arg TEXT              an argument after the launcher switch -*AJB@
//   userkeys HEX          the 786 bytes the INT DCh service holds at start
//   fmp                   an FMP driver that passes the check
//   ems HEX               an EMS handle VANEHIS$ whose page 0 holds HEX
//   cursor ROW COL        the console cursor at start (1-based)
//   stage                 the keys after it come once the program waits for
//                         a key (16 empty console polls in a row: a flush
//                         and a cursor report's collection poll once each),
//                         as a user types after seeing the screen
//   type HEX              bytes typed
//   press NAME            a key pressed (SimPlatform::PressKey names)
//   hold NAMES            shift keys held from here on ("" releases)
// Output lines: exit N (-2 when the program waits for more keys), and hex
// dumps: area (S:0080, 192 bytes), cells and attrs (2000 words each of
// A000h and A200h, little-endian), keys (786 bytes), ems (page 0).
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/context.h"
#include "jumper/main.h"
#include "platform/sim/sim_platform.h"

namespace {

constexpr uint32_t kArea = 0x1A200 + 0x80;
constexpr int kPollsBeforeStage = 16;

// The simulated PC-9800 whose keys come in stages.
class StagedSim : public ko::sim::SimPlatform {
 public:
  StagedSim() : SimPlatform(ko::sim::MachineModel::kPc98) { stages_.emplace_back(); }
  void Add(std::function<void()> key) { stages_.back().push_back(std::move(key)); }
  void NewStage() { stages_.emplace_back(); }
  void ReleaseFirst() { Release(); }

  int16_t DirectConsoleInput() override {
    int16_t b = SimPlatform::DirectConsoleInput();
    if (b >= 0) {
      empty_ = 0;
      return b;
    }
    if (next_ < stages_.size() && ++empty_ >= kPollsBeforeStage) {
      Release();
      return SimPlatform::DirectConsoleInput();
    }
    return b;
  }

 private:
  void Release() {
    empty_ = 0;
    for (auto& key : stages_[next_++]) key();
  }
  std::vector<std::vector<std::function<void()>>> stages_;
  size_t next_ = 0;
  int empty_ = 0;
};

std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::string ToHex(const void* p, size_t n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = static_cast<const uint8_t*>(p)[i];
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pc98_sim_runner SCENARIO\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  StagedSim sim;
  sim.SetCurrentDir("C:\\");
  std::vector<std::string> args = {"C:\\KOJRUN.EXE", "-*AJB@"};
  uint16_t ems = 0;
  bool has_ems = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string op, a, b;
    words >> op;
    if (op == "file") {
      words >> a >> b;
      sim.PutFile(a, FromHex(b));
    } else if (op == "env") {
      words >> a;
      size_t eq = a.find('=');
      sim.SetEnv(a.substr(0, eq), a.substr(eq + 1));
    } else if (op == "arg") {
      args.push_back(line.substr(4));
    } else if (op == "userkeys") {
      words >> a;
      std::string k = FromHex(a);
      sim.SetPc98KeyDefinitions(std::vector<uint8_t>(k.begin(), k.end()));
    } else if (op == "fmp") {
      sim.InstallFmp();
    } else if (op == "ems") {
      words >> a;
      sim.InstallEms();
      ems = sim.EmsAllocate("VANEHIS$", 1);
      sim.SetEmsPage(ems, 0, FromHex(a));
      has_ems = true;
    } else if (op == "cursor") {
      int row, col;
      words >> row >> col;
      sim.SetCursor(row, col);
    } else if (op == "stage") {
      sim.NewStage();
    } else if (op == "type") {
      words >> a;
      std::string text = FromHex(a);
      sim.Add([&sim, text] { sim.TypeText(text); });
    } else if (op == "press") {
      std::string name = line.substr(6);
      sim.Add([&sim, name] { sim.PressKey(name); });
    } else if (op == "hold") {
      std::string names = line.size() > 5 ? line.substr(5) : "";
      sim.Add([&sim, names] { sim.HoldKeys(names); });
    } else if (!op.empty()) {
      std::cerr << "unknown scenario line: " << line << "\n";
      return 2;
    }
  }
  memset(sim.Memory() + kArea, 0xEE, 192);
  sim.ReleaseFirst();
  std::vector<char*> argp;
  for (auto& s : args) argp.push_back(s.data());
  auto c = std::make_unique<ko::Ctx>();
  c->platform = &sim;
  int code = sim.Run([&] { ko::KojrunMain(*c, int(argp.size()), argp.data()); });
  std::cout << "exit " << code << "\n";
  std::cout << "area " << ToHex(sim.Memory() + kArea, 192) << "\n";
  std::vector<uint16_t> cells, attrs;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 80; ++x) {
      cells.push_back(sim.VramWord(0xA000, x, y));
      attrs.push_back(sim.VramWord(0xA200, x, y));
    }
  std::cout << "cells " << ToHex(cells.data(), cells.size() * 2) << "\n";
  std::cout << "attrs " << ToHex(attrs.data(), attrs.size() * 2) << "\n";
  std::vector<uint8_t> keys = sim.Pc98KeyDefinitions();
  std::cout << "keys " << ToHex(keys.data(), keys.size()) << "\n";
  if (has_ems) {
    std::string page = sim.EmsPage(ems, 0);
    std::cout << "ems " << ToHex(page.data(), page.size()) << "\n";
  }
  return 0;
}
