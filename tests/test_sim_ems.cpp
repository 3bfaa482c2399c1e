// The simulated expanded-memory manager: its device, status, page frame,
// named handles and mapping pages into the frame.
#include <gtest/gtest.h>

#include "platform/sim/sim_platform.h"

namespace ko::sim {
namespace {

const char kName[] = "VANEHIS$";

// The device checks as a program makes them: open, device bit, ready.
bool DeviceAnswers(SimPlatform& p) {
  int16_t h = p.Open("EMMXXXX0", kOpenRead);
  if (h < 0) return false;
  uint16_t info = 0;
  uint8_t status = 0;
  bool ok = p.IoctlDeviceInfo(h, &info) == 0 && (info & 0x80) && p.IoctlOutputStatus(h, &status) == 0 && status == 0xFF;
  p.Close(h);
  return ok;
}

TEST(Ems, NoManagerByDefault) {
  SimPlatform p;
  EXPECT_FALSE(DeviceAnswers(p));
  EXPECT_NE(p.EmsStatus(), 0);
  uint16_t seg = 0, h = 0;
  EXPECT_NE(p.EmsPageFrame(&seg), 0);
  EXPECT_NE(p.EmsFindNamedHandle(kName, &h), 0);
}

TEST(Ems, DeviceCanBeRemovedMadeAFileOrNotReady) {
  SimPlatform p(MachineModel::kPc98);
  p.InstallEms();
  EXPECT_TRUE(DeviceAnswers(p));
  p.SetEmsDeviceReady(false);
  EXPECT_FALSE(DeviceAnswers(p));
  p.SetEmsDeviceReady(true);
  p.EmsDeviceAsFile();
  int16_t h = p.Open("EMMXXXX0", kOpenRead);
  ASSERT_GE(h, 0);
  uint16_t info = 0xFFFF;
  EXPECT_EQ(p.IoctlDeviceInfo(h, &info), 0);
  EXPECT_EQ(info & 0x80, 0);
  p.Close(h);
  SimPlatform q;
  q.InstallEms();
  q.RemoveEmsDevice();
  EXPECT_FALSE(DeviceAnswers(q));
  EXPECT_EQ(q.EmsStatus(), 0);  // the manager itself still answers
}

TEST(Ems, StatusFrameAndNamedHandleSearch) {
  SimPlatform p;
  p.InstallEms(0xE000);
  EXPECT_EQ(p.EmsStatus(), 0);
  uint16_t seg = 0;
  EXPECT_EQ(p.EmsPageFrame(&seg), 0);
  EXPECT_EQ(seg, 0xE000);
  uint16_t h = 0xFFFF;
  EXPECT_EQ(p.EmsFindNamedHandle(kName, &h), 0xA0);
  p.EmsAllocate("OTHER", 1);
  uint16_t want = p.EmsAllocate(kName, 1);
  EXPECT_EQ(p.EmsFindNamedHandle(kName, &h), 0);
  EXPECT_EQ(h, want);
  EXPECT_EQ(p.EmsFindNamedHandle(std::string(8, '\0').c_str(), &h), 0xA1);
}

TEST(Ems, MappingShowsThePageAndWritesComeBack) {
  SimPlatform p;
  p.InstallEms();
  uint16_t h = p.EmsAllocate(kName, 2);
  std::string page(16384, '\0');
  page.replace(16, 5, "first");
  p.SetEmsPage(h, 0, page);
  EXPECT_EQ(p.EmsMapPage(0, 0, h), 0);
  char got[5];
  p.FarRead(FarPtr(0xD000, 16), got, 5);
  EXPECT_EQ(std::string(got, 5), "first");
  p.FarWrite(FarPtr(0xD000, 2128), "typed", 5);
  EXPECT_EQ(p.EmsPage(h, 0).substr(2128, 5), "typed");  // read while mapped
  EXPECT_EQ(p.EmsMapPage(0, 1, h), 0);                  // remapped: written back
  EXPECT_EQ(p.EmsPage(h, 0).substr(2128, 5), "typed");
  EXPECT_EQ(p.EmsPage(h, 1), std::string(16384, '\0'));
  EXPECT_EQ(p.Peek8(FarPtr(0xD000, 2128)), 0);
}

TEST(Ems, MappingErrorsAndInjectedFailures) {
  SimPlatform p;
  p.InstallEms();
  uint16_t h = p.EmsAllocate(kName, 1);
  EXPECT_EQ(p.EmsMapPage(0, 0, uint16_t(h + 5)), 0x83);
  EXPECT_EQ(p.EmsMapPage(0, 1, h), 0x8A);
  EXPECT_EQ(p.EmsMapPage(4, 0, h), 0x8B);
  p.FailEmsFunction(0x40, 0x80);
  p.FailEmsFunction(0x44, 0x80);
  EXPECT_EQ(p.EmsStatus(), 0x80);
  EXPECT_EQ(p.EmsMapPage(0, 0, h), 0x80);
  p.FailEmsFunction(0x40, 0);
  EXPECT_EQ(p.EmsStatus(), 0);
}

}  // namespace
}  // namespace ko::sim
