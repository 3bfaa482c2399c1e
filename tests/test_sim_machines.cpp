// The simulated machines' probe answers: BIOS bytes, INT 10h, ports, the
// interrupt vectors, VJE and the FMP driver.
#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"
#include "support/sim_machines.h"

namespace ko::sim {
namespace {

struct ModelCase {
  MachineModel machine;
  uint8_t columns;      // 0040:004Ah
  uint16_t video_mode;  // AX of INT 10h AH=0Fh
  FarPtr dosv;          // ES:DI of INT 10h AH=FEh
  uint16_t port30;
  uint8_t port20e;
  uint8_t pc98_mode;  // 0000:0501h
  bool bios_cursor;
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << MachineName(c.machine); }

class Models : public ::testing::TestWithParam<ModelCase> {};

TEST_P(Models, AnswerTheProbes) {
  const ModelCase& c = GetParam();
  SimPlatform p(c.machine);
  EXPECT_EQ(p.Machine(), c.machine);
  EXPECT_EQ(p.Peek8(FarPtr(0x40, 0x4A)), c.columns);
  EXPECT_EQ(p.VideoGetMode(), c.video_mode);
  EXPECT_EQ(p.VideoDosVBuffer(), c.dosv);
  EXPECT_EQ(p.InPort16(0x30), c.port30);
  EXPECT_EQ(p.InPort8(0x20E), c.port20e);
  EXPECT_EQ(p.Peek8(FarPtr(0, 0x501)), c.pc98_mode);
  uint8_t row, col;
  EXPECT_EQ(p.VideoGetCursor(&row, &col), c.bios_cursor ? 0 : -1);
  EXPECT_EQ(p.GetVector(0x70), p.GetVector(0xF7));  // no VJE
  EXPECT_EQ(p.FmpCall(0x0804), 0x0804);             // no FMP
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Models,
    ::testing::Values(ModelCase{MachineModel::kIbmAt, 80, 0x5003, FarPtr(), 0xFFFF, 0xFF, 0, true},
                      ModelCase{MachineModel::kIbmDosV, 80, 0x5003, FarPtr(0xB800, 0), 0xFFFF, 0xFF, 0, true},
                      ModelCase{MachineModel::kPc98, 0, 0x0F00, FarPtr(), 0xFFFF, 0xFF, 0x00, false},
                      ModelCase{MachineModel::kPc98Hires, 0, 0x0F00, FarPtr(), 0xFFFF, 0xFF, 0x08, false},
                      ModelCase{MachineModel::kInt90, 0, 0x0F00, FarPtr(), 0x0001, 0x00, 0, false}),
    [](const auto& info) { return MachineName(info.param.machine); });

TEST(Machines, VideoBiosAnswersCanBeChanged) {
  SimPlatform p;
  p.SetVideoMode(0x5007);
  EXPECT_EQ(p.VideoGetMode(), 0x5007);
  p.SetBiosCursorAvailable(false);
  uint8_t row, col;
  EXPECT_EQ(p.VideoGetCursor(&row, &col), -1);
  p.SetDosVBuffer(FarPtr(0x9000, 0x10));
  p.SetVideoBios(false);
  EXPECT_EQ(p.VideoGetMode() >> 8, 0x0F);  // AH comes back unchanged
  EXPECT_EQ(p.VideoDosVBuffer(), FarPtr());
}

TEST(Machines, PortsAnswerWhatIsSetAndRecordWhatIsWritten) {
  SimPlatform p(MachineModel::kPc98);
  p.SetPortWord(0x30, 0x0203);
  p.SetPortByte(0x20E, 0x01);
  EXPECT_EQ(p.InPort16(0x30), 0x0203);
  EXPECT_EQ(p.InPort8(0x20E), 0x01);
  p.OutPort8(0x62, 0x4B);
  p.OutPort8(0x60, 0x8F);
  p.OutPort8(0x60, 0x08);
  EXPECT_EQ(p.PortWrites(0x62), std::vector<uint8_t>{0x4B});
  EXPECT_EQ(p.PortWrites(0x60), (std::vector<uint8_t>{0x8F, 0x08}));
  EXPECT_TRUE(p.PortWrites(0x64).empty());
}

TEST(Machines, VjeSignatureLiesUnderTheMachinesVector) {
  for (MachineModel m : AllMachines()) {
    SimPlatform p(m);
    p.InstallVje();
    uint8_t intno = (m == MachineModel::kPc98 || m == MachineModel::kPc98Hires) ? 0x70 : 0xF7;
    EXPECT_EQ(p.Peek16(FarPtr(p.GetVector(intno).seg, 0x12)), 0x4A56) << MachineName(m);
  }
  SimPlatform p(MachineModel::kPc98);
  p.InstallVjeAt(0xF7);
  EXPECT_EQ(p.Peek16(FarPtr(p.GetVector(0xF7).seg, 0x12)), 0x4A56);
  EXPECT_NE(p.Peek16(FarPtr(p.GetVector(0x70).seg, 0x12)), 0x4A56);
}

TEST(Machines, FmpDriverShowsSignatureVersionAndItsHook) {
  SimPlatform p(MachineModel::kPc98);
  FmpDriver d;
  d.version = 0x0168;
  d.revision = 0x10;
  p.InstallFmp(d);
  FarPtr v = p.GetVector(0xD2);
  char sig[3];
  p.FarRead(v + 2, sig, 3);
  EXPECT_EQ(std::string(sig, 3), "FMP");
  EXPECT_EQ(p.Peek16(v + 5), 0x0168);
  EXPECT_EQ(p.Peek8(v + 7), 0x10);
  uint8_t hooked = uint8_t(p.FmpCall(0x0804));
  EXPECT_EQ(hooked, 0x18);
  EXPECT_EQ(p.FmpCall(0x0504), p.GetVector(hooked).off);
}

TEST(Machines, FmpHookTakenOverByAnotherProgramFailsTheCheck) {
  SimPlatform p(MachineModel::kPc98);
  FmpDriver d;
  d.hook_in_place = false;
  d.signature = "FMQ";
  p.InstallFmp(d);
  uint8_t hooked = uint8_t(p.FmpCall(0x0804));
  EXPECT_NE(p.FmpCall(0x0504), p.GetVector(hooked).off);
  EXPECT_EQ(p.Peek8(p.GetVector(0xD2) + 4), 'Q');
}

TEST(Machines, SetMachineStartsTheMachineAfreshButKeepsFiles) {
  SimPlatform p;
  p.PutFile("C:\\KEEP.TXT", "k");
  ConsoleWrite(p, "text");
  p.SetMachine(MachineModel::kPc98);
  EXPECT_EQ(p.Machine(), MachineModel::kPc98);
  EXPECT_EQ(p.Peek8(FarPtr(0x40, 0x4A)), 0);
  EXPECT_EQ(p.ScreenText(), "");
  EXPECT_EQ(p.Peek8(FarPtr(0x60, 0x11D)), 0xE1);
  EXPECT_TRUE(p.FileExists("C:\\KEEP.TXT"));
}

}  // namespace
}  // namespace ko::sim
