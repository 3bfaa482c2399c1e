// Powering the simulated machine on as one of the models, and the resident
// programs a test can add (VJE, the FMP driver).
#include <unistd.h>

#include "platform/sim/sim_impl.h"

namespace ko::sim {

namespace {

const FarPtr kBiosIret = FarPtr(0xF000, 0xFF53);
const FarPtr kBiosColumns = FarPtr(0x0040, 0x004A);
const FarPtr kPc98Mode = FarPtr(0x0000, 0x0501);
const uint16_t kVjeSeg = 0x0800;
const uint16_t kFmpSeg = 0x0880;
const uint16_t kFmpEntry = 0x0040;
const uint16_t kFmpHook = 0x0100;
// Where the hooked vector points when another program took it over.
const FarPtr kOtherHook = FarPtr(0x0A80, 0x0200);

}  // namespace

SimPlatform::SimPlatform(MachineModel model)
    : faults(*this, [this](const char* path) { return unlink(HostPath(path).c_str()) == 0; }),
      impl_(std::make_unique<Impl>()) {
  // The programs reach the files through the fault injector.
  files = &faults;
  impl_->root = MakeTempRoot();
  impl_->fs.MapDrive('C', impl_->root);
  impl_->fs.SetCurrent(2, "");
  SetMachine(model);
}

void SimPlatform::SetMachine(MachineModel model) {
  Impl& m = *impl_;
  m.model = model;
  m.dbcs_ranges = model == MachineModel::kIbmAt ? 0 : 2;
  m.mem.Clear();
  m.kbd.Clear();
  m.pc98.Reset();
  m.int90.Reset();
  m.ems.Reset();
  m.fs.RemoveDevice("EMMXXXX0");
  m.ems_device_ready = true;
  m.ems_device_handles.clear();
  m.port8.clear();
  m.port16.clear();
  m.port_writes.clear();
  m.int90_held = 0;
  m.int90_fail = false;
  m.fmp_installed = false;
  m.fmp_calls.clear();
  // Every vector at the BIOS's IRET, the table in one write.
  uint8_t table[256 * 4];
  for (int i = 0; i < 256; ++i) {
    table[i * 4] = uint8_t(kBiosIret.off), table[i * 4 + 1] = uint8_t(kBiosIret.off >> 8);
    table[i * 4 + 2] = uint8_t(kBiosIret.seg), table[i * 4 + 3] = uint8_t(kBiosIret.seg >> 8);
  }
  m.mem.Write(FarPtr(0, 0), table, sizeof table);
  m.mem.Set8(kBiosIret, 0xCF);

  bool ibm = model == MachineModel::kIbmAt || model == MachineModel::kIbmDosV;
  m.video_bios = ibm;
  m.video_ax = 0x5003;
  m.dosv_buffer = model == MachineModel::kIbmDosV ? FarPtr(0xB800, 0) : FarPtr();
  m.bios_cursor = true;
  if (ibm) m.mem.Set8(kBiosColumns, 80);
  if (model == MachineModel::kPc98Hires) m.mem.Set8(kPc98Mode, 0x08);
  if (model == MachineModel::kInt90) {
    m.port16[0x30] = 0x0001;
    m.port8[0x20E] = 0x00;
  }
  m.con.Reset(IsPc98(), model == MachineModel::kPc98Hires);
  m.con.wraps_at_once = ibm;
}

MachineModel SimPlatform::Machine() const { return impl_->model; }

bool SimPlatform::IsPc98() const {
  return impl_->model == MachineModel::kPc98 || impl_->model == MachineModel::kPc98Hires;
}

void SimPlatform::SetVector(uint8_t intno, FarPtr handler) {
  impl_->mem.Set16(FarPtr(0, uint16_t(intno * 4)), handler.off);
  impl_->mem.Set16(FarPtr(0, uint16_t(intno * 4 + 2)), handler.seg);
}

std::vector<uint16_t> SimPlatform::FmpCalls() const { return impl_->fmp_calls; }

FarPtr SimPlatform::GetVector(uint8_t intno) {
  uint16_t off = impl_->mem.Get16(FarPtr(0, uint16_t(intno * 4)));
  uint16_t seg = impl_->mem.Get16(FarPtr(0, uint16_t(intno * 4 + 2)));
  return FarPtr(seg, off);
}

void SimPlatform::InstallVje() { InstallVjeAt(IsPc98() ? 0x70 : 0xF7); }

void SimPlatform::InstallVjeAt(uint8_t intno) {
  SetVector(intno, FarPtr(kVjeSeg, 0x0100));
  impl_->mem.Set16(FarPtr(kVjeSeg, 0x0012), 0x4A56);
}

void SimPlatform::InstallFmp(const FmpDriver& driver) {
  Impl& m = *impl_;
  m.fmp_installed = true;
  m.fmp = driver;
  SetVector(0xD2, FarPtr(kFmpSeg, kFmpEntry));
  for (size_t i = 0; i < 3; ++i)
    m.mem.Set8(FarPtr(kFmpSeg, uint16_t(kFmpEntry + 2 + i)),
               i < driver.signature.size() ? uint8_t(driver.signature[i]) : 0);
  m.mem.Set16(FarPtr(kFmpSeg, kFmpEntry + 5), driver.version);
  m.mem.Set8(FarPtr(kFmpSeg, kFmpEntry + 7), driver.revision);
  SetVector(driver.hook_int, driver.hook_in_place ? FarPtr(kFmpSeg, kFmpHook) : kOtherHook);
}

// Function 0804h names the interrupt the driver hooks, 0504h the offset of
// its handler there; anything else comes back unchanged.
uint16_t SimPlatform::FmpCall(uint16_t ax) {
  impl_->fmp_calls.push_back(ax);
  if (!impl_->fmp_installed) return ax;
  if (ax == 0x0804) return uint16_t(0x0800 | impl_->fmp.hook_int);
  if (ax == 0x0504) return kFmpHook;
  return ax;
}

uint8_t SimPlatform::FmpHookedInterrupt() { return uint8_t(FmpCall(0x0804)); }
uint16_t SimPlatform::FmpHookOffset() { return FmpCall(0x0504); }

}  // namespace ko::sim
