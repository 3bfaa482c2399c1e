// A jumper run on the simulated machine with a launcher segment, tag files
// with known DOS stamps, and what the run left in the area and the files.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/context.h"
#include "jumper/main.h"
#include "platform/host/files/dos_files.h"
#include "platform/sim/sim_platform.h"
#include "support/cache_file.h"
#include "support/run_kojrun.h"

namespace ko::test {

struct Stamp {
  uint16_t date, time;
  bool operator==(const Stamp& o) const { return date == o.date && time == o.time; }
};
inline std::ostream& operator<<(std::ostream& os, const Stamp& s) {
  return os << std::hex << s.date << "/" << s.time << std::dec;
}

// 1996-05-17 10:20:30 and a day later.
constexpr Stamp kStamp{uint16_t((16 << 9) | (5 << 5) | 17), uint16_t((10 << 11) | (20 << 5) | 15)};
constexpr Stamp kLaterStamp{uint16_t((16 << 9) | (5 << 5) | 18), kStamp.time};

inline Stamp HostStamp(const std::string& host_path) {
  struct stat st;
  if (stat(host_path.c_str(), &st) != 0) return Stamp{0, 0};
  Stamp s;
  host::HostTimeToDos(int64_t(st.st_mtime), &s.date, &s.time);
  return s;
}

inline void SetHostStamp(const std::string& host_path, Stamp s) {
  struct timespec ts[2] = {{0, UTIME_OMIT}, {time_t(host::DosTimeToHost(s.date, s.time)), 0}};
  utimensat(AT_FDCWD, host_path.c_str(), ts, 0);
}

inline uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); }
inline uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | (uint32_t(U16(b, at + 2)) << 16); }

// The bytes 0x1A and 28 line feeds a jump appends to a tag file.
inline std::string Fixup() { return "\x1a" + std::string(28, '\n'); }

// A tag file, the line to jump to, and what the jump does: hands off the
// command, or (command empty) refuses with a message naming name.
struct JumpOrRefusal {
  const char* what;
  std::string tag;
  const char* line;
  std::string command;
  std::string name;
};

// The launcher's segment is 1A20; the area is filled with 0xEE before a run.
class JumpSim : public testing::Test {
 protected:
  static constexpr uint32_t kArea = 0x1A200 + 0x80;
  sim::SimPlatform sim;
  std::unique_ptr<Ctx> c;
  std::vector<std::string> store;

  void SetUp() override {
    sim.SetCurrentDir("C:\\WORK");
    sim.SetEnv("TMP", "C:\\TMP");
    std::filesystem::create_directories(sim.HostPath("C:\\TMP"));
  }

  // A new tag file; the caches of earlier ones are removed, as they could
  // carry the same stamp.
  void PutTag(const std::string& dos_path, const std::string& bytes, Stamp s = kStamp) {
    for (const auto& e : std::filesystem::directory_iterator(sim.HostPath("C:\\TMP")))
      std::filesystem::remove(e.path());
    sim.PutFile(dos_path, bytes);
    SetHostStamp(sim.HostPath(dos_path), s);
  }
  Stamp StampOf(const std::string& dos_path) { return HostStamp(sim.HostPath(dos_path)); }

  // KOJRUN with "-*AJB@" ahead of args, in a fresh context.
  int Kojrun(std::vector<std::string> args) {
    memset(sim.Memory() + kArea, 0xEE, 192);
    sim.ClearOutput();
    args.insert(args.begin(), "-*AJB@");
    store = std::move(args);
    c = std::make_unique<Ctx>();
    return RunKojrun(sim, *c, store);
  }

  // A run's outcome: with a command, exit code 0, that command in the area
  // and no refusal text on the standard error stream; without one (empty),
  // exit code 1, the area untouched and the refusal text there.
  void ExpectJump(int exit, const std::string& command, const std::string& refusal) {
    if (!command.empty()) {
      EXPECT_EQ(exit, 0) << sim.Stderr();
      EXPECT_EQ(Command(), command);
      EXPECT_EQ(sim.Stderr().find(refusal), std::string::npos) << sim.Stderr();
    } else {
      EXPECT_EQ(exit, 1);
      EXPECT_TRUE(AreaUntouched()) << Area().substr(0, 40);
      EXPECT_NE(sim.Stderr().find(refusal), std::string::npos) << sim.Stderr();
    }
  }

  // The area's 192 bytes.
  std::string Area() { return std::string(reinterpret_cast<char*>(sim.Memory() + kArea), 192); }
  bool AreaUntouched() { return Area() == std::string(192, '\xEE'); }
  // The command text of the single record, checked for its form: length
  // byte, "/C ", the text, a zero byte.
  std::string Command() {
    std::string a = Area();
    uint8_t n = uint8_t(a[0]);
    if (n < 3 || a.compare(1, 3, "/C ") != 0 || a[1 + n] != 0) return "<no record: " + a.substr(0, 8) + ">";
    return a.substr(4, n - 3);
  }
};

}  // namespace ko::test
