// DOSBox as the test machine for the DOS executables: a fresh host folder
// mounted as C:, the executables of the build copied in, autoexec lines run
// headless at fixed cycles under a timeout, and readers for what the test
// driver KODRV leaves behind.
#pragma once
#include <stdint.h>

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace ko::test {

class DosBox {
 public:
  DosBox();
  ~DosBox();
  DosBox(const DosBox&) = delete;
  DosBox& operator=(const DosBox&) = delete;

  // Empty when dosbox and the DOS executables of the build are there,
  // otherwise what is missing (the test is then skipped).
  static std::string Missing();

  // The host folder of C:, and the host path of a name in it ("SUB\\A.TXT").
  const std::string& Root() const { return root_; }
  std::string Host(const std::string& name) const;
  void Put(const std::string& name, const std::string& bytes) const;
  std::string Get(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Copies build/dos/exe to C:\ under its own name or as another.
  void Install(const std::string& exe, const std::string& as = "") const;

  // Runs the lines after "C:" in one DOSBox; false when it did not end
  // within the timeout. cycles: fixed cycles per millisecond.
  bool Run(const std::vector<std::string>& lines, int cycles = 30000, int seconds = 60);
  // DOSBox's own output of the last run, for failure messages.
  const std::string& Log() const { return log_; }

 private:
  std::string root_;  // mounted as C:
  std::string work_;  // configuration and log, outside C:
  std::string log_;
};

// What KODRV -r writes.
struct DriverReport {
  int exit = -1;
  long paragraphs = -1;
  long ticks = -1;
  long timer = -1;  // timer units, 1,193,182 a second
  long keys_left = -1;
  // The child's INT 21h AX=5701h calls: how many, and the words of the
  // first 16 as (date, time) pairs.
  long stamp_calls = -1;
  std::vector<std::pair<uint16_t, uint16_t>> stamps;
};
DriverReport ParseReport(const std::string& text);

// The records of a hand-off area (length byte and text each) up to the end
// record; a list without an end record within the area gives what was read
// and the marker "(no end record)".
std::vector<std::string> AreaRecords(const std::string& area);

// The 25 rows of a KODRV -s screen (characters only, trailing blanks cut).
std::vector<std::string> ScreenRows(const std::string& screen);

// A key script for KODRV -k: words as INT 16h AH=10h returns them.
std::string KeyScript(std::initializer_list<uint16_t> keys);
// Each byte of text as a key with scan code 0 (read through DOS as that byte).
std::string TypedKeys(const std::string& text);
enum : uint16_t {
  kKeyEnter = 0x1C0D,
  kKeyEsc = 0x011B,
  kKeyUp = 0x4800,
  kKeyDown = 0x5000,
  kKeyBackspace = 0x0E08,
  kKeyTab = 0x0F09
};

}  // namespace ko::test
