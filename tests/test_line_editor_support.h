// A simulated machine for the line editor's tests: the jumper's settings and
// machine layer as a run has them, and keys that arrive in bursts, each
// burst when the program is waiting for a key (as a user types), so that the
// window's cursor query does not swallow them.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/machine.h"
#include "platform/host/memory/host_ems.h"
#include "base/context.h"
#include "support/sim_machines.h"
#include "lineinput/line_editor.h"
#include "platform/sim/sim_platform.h"

namespace edit_test {

using ko::sim::MachineModel;

// Key scripts: one string per burst, tokens separated by blanks:
//   =text   the bytes of text typed (Shift-JIS; never holds a blank)
//   #hh     one byte straight into the console input (hexadecimal)
//   +names  the shift keys held from now on ("+Shift", "+Ctrl"); "+" none
//   _       a blank typed
//   other   a key pressed by name
class ScriptedSim : public ko::sim::SimPlatform {
 public:
  using SimPlatform::SimPlatform;
  std::deque<std::string> bursts;

  int16_t DirectConsoleInput() override {
    int16_t b = SimPlatform::DirectConsoleInput();
    if (b < 0)
      NoteEmpty();
    else
      empties_ = 0;
    return b;
  }
  bool KbdPeekExtended(uint16_t* ax) override {
    bool ready = SimPlatform::KbdPeekExtended(ax);
    if (!ready)
      NoteEmpty();
    else
      empties_ = 0;
    return ready;
  }

  // The host edition's expanded memory, its page in page_file, in place of
  // the simulated manager (the device EMMXXXX0 stays the simulated one).
  void UseFileEms(const std::string& page_file) {
    InstallEms();
    file_ems_ = std::make_unique<ko::host::FileEms>(Memory(), page_file);
  }
  uint8_t EmsStatus() override { return file_ems_ ? file_ems_->Status() : SimPlatform::EmsStatus(); }
  uint8_t EmsPageFrame(uint16_t* seg) override {
    return file_ems_ ? file_ems_->PageFrame(seg) : SimPlatform::EmsPageFrame(seg);
  }
  uint8_t EmsFindNamedHandle(const char* name8, uint16_t* handle) override {
    return file_ems_ ? file_ems_->FindNamedHandle(name8, handle) : SimPlatform::EmsFindNamedHandle(name8, handle);
  }
  uint8_t EmsMapPage(uint8_t physical, uint16_t logical, uint16_t handle) override {
    return file_ems_ ? file_ems_->Map(physical, logical, handle) : SimPlatform::EmsMapPage(physical, logical, handle);
  }
  void Poke8(ko::FarPtr a, uint8_t v) override { SimPlatform::Poke8(a, v), Wrote(a, 1); }
  void Poke16(ko::FarPtr a, uint16_t v) override { SimPlatform::Poke16(a, v), Wrote(a, 2); }
  void FarWrite(ko::FarPtr dst, const void* src, uint16_t n) override {
    SimPlatform::FarWrite(dst, src, n);
    Wrote(dst, n);
  }
  void FarMove(ko::FarPtr dst, ko::FarPtr src, uint16_t n) override {
    SimPlatform::FarMove(dst, src, n);
    Wrote(dst, n);
  }

  void Play(const std::string& burst) {
    std::istringstream in(burst);
    std::string t;
    while (in >> t) {
      if (t[0] == '=')
        TypeText(t.substr(1));
      else if (t == "_")
        TypeText(" ");
      else if (t[0] == '#')
        QueueConsoleInput(std::string(1, char(std::stoi(t.substr(1), nullptr, 16))));
      else if (t[0] == '+')
        HoldKeys(t.substr(1));
      else
        PressKey(t);
    }
  }

 private:
  // A reader that found nothing twice in a row is waiting for a key (the
  // cursor query stops at its first empty poll).
  void NoteEmpty() {
    if (++empties_ < 2 || bursts.empty()) return;
    empties_ = 0;
    std::string b = bursts.front();
    bursts.pop_front();
    Play(b);
  }
  void Wrote(ko::FarPtr a, uint16_t n) {
    if (file_ems_) file_ems_->Written(uint32_t(a.seg) * 16 + a.off, n);
  }
  int empties_ = 0;
  std::unique_ptr<ko::host::FileEms> file_ems_;
};

struct EditRun {
  int exit;         // ScriptedSim::kRunOutOfInput while the editor still waits
  ko::KeyCode key;  // what EditLine returned
  std::string text;
};

class EditorMachine {
 public:
  explicit EditorMachine(MachineModel model = MachineModel::kIbmAt) : sim(model), c(std::make_unique<ko::Ctx>()) {
    std::memset(c.get(), 0, sizeof(ko::Ctx));
    c->platform = &sim;
    std::strcpy(c->settings.EditorCommand, "vane");
    std::strcpy(c->settings.ExeDir, "C:\\BIN\\");
    c->settings.HistorySelector = 1;
    c->settings.EdLeft = 37;
    c->settings.EdRight = 32;
    c->settings.EdAttr = 7;
    sim.Run([&] {
      ko::StartMachineDetection(*c);
      ko::StartMachineLayer(*c);
    });
    sim.ClearOutput();
  }

  // EditLine on initial, the bursts played as the editor waits.
  EditRun Edit(const std::string& initial, std::vector<std::string> bursts, int8_t cursor = -1, int8_t width = 76,
               uint8_t insert = 1, int8_t colour = 32, const char* title = "TITLE", ko::WindowKind kind = 0) {
    buffer.assign(2 + 300, '\x55');
    std::memcpy(&buffer[2], initial.c_str(), initial.size() + 1);
    sim.bursts.assign(bursts.begin(), bursts.end());
    EditRun r{0, 0, ""};
    r.exit = sim.Run([&] { r.key = ko::EditLine(*c, Text(), cursor, width, insert, colour, title, kind); });
    r.text = Text();
    return r;
  }

  char* Text() { return &buffer[2]; }
  // The cursor's place in the field of a window opened at row 1, column 1.
  int FieldPos() const { return sim.CursorCol() - 3; }

  ScriptedSim sim;
  std::unique_ptr<ko::Ctx> c;
  std::string buffer;
};

// Shift-JIS of a few hiragana: two bytes each.
inline const std::string kA = "\x82\xa0";  // あ
inline const std::string kI = "\x82\xa2";  // い
inline const std::string kU = "\x82\xa4";  // う

using ko::sim::MachineName;

}  // namespace edit_test
