// What the fuzz targets share: taking typed values from the fuzzer's bytes,
// a jumper run on a simulated machine with a launcher segment, and the
// checks of what such a run may leave behind.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "base/context.h"
#include "platform/sim/sim_platform.h"
#include "support/cache_file.h"

namespace ko::fuzz {

// Reports a broken invariant with what was seen, then aborts (the fuzzer
// keeps the input).
void Require(bool ok, const char* what, const std::string& detail = "");

// The fuzzer's bytes as a stream of values; past the end everything is 0.
class FuzzData {
 public:
  FuzzData(const uint8_t* data, size_t size) : p_(data), left_(size) {}
  uint8_t Byte();
  uint16_t U16();
  // Up to max bytes, ended early at the byte `end` (consumed; -1 none).
  std::string Text(size_t max, int end = -1);
  std::string Rest();
  bool Empty() const { return left_ == 0; }

 private:
  const uint8_t* p_;
  size_t left_;
};

// 1996-05-17 10:20:30, the DOS stamp given to fuzzed files.
enum : uint16_t { kFuzzDate = (16 << 9) | (5 << 5) | 17, kFuzzTime = (10 << 11) | (20 << 5) | 15 };

// The host file's DOS date and time, and setting them.
void StampOf(const std::string& host_path, uint16_t* date, uint16_t* time);
void SetStamp(const std::string& host_path, uint16_t date, uint16_t time);

// Host files by their host path, without the DOS layer's lookups: a fixture
// written whole, a file read (false when it is not there), a file that must
// be there.
void WriteHostFile(const std::string& host_path, const std::string& bytes);
bool ReadHostFile(const std::string& host_path, std::string* bytes);
std::string HostFile(const std::string& host_path);

// A simulated machine with the launcher's segment 1A20 (its area filled with
// 0xEE), C:\WORK the current directory and TMP C:\TMP.
struct JumpMachine {
  enum : uint32_t { kAreaSize = 192 };
  static constexpr FarPtr kAreaFar = FarPtr(0x1A20, 0x0080);
  sim::SimPlatform sim;
  std::unique_ptr<Ctx> c;
  // The host paths of C:\WORK\FUZZ.TAG and C:\TMP\FUZZ.KOJ.
  std::string tag_path, cache_path;

  JumpMachine();
  // FUZZ.TAG with these bytes, dated kFuzzDate kFuzzTime.
  void PutTag(const std::string& bytes);
  // KOJRUN with "-*AJB@" and args; the exit code as SimPlatform::Run gives it.
  int Kojrun(const std::vector<std::string>& args);
  std::string Area();
};

// The one JumpMachine of the fuzzing run, lent to one jump at a time (a new
// machine per input cost more than the jump itself). It comes as a fresh
// machine would; when the lease ends it is reset (its files removed, its
// folders kept), so that the input has freed all it allocated: libFuzzer
// runs an input again to look for a leak whenever it has not.
class MachineLease {
 public:
  MachineLease();
  ~MachineLease();
  MachineLease(const MachineLease&) = delete;
  MachineLease& operator=(const MachineLease&) = delete;
  JumpMachine& operator*() { return m_; }
  JumpMachine* operator->() { return &m_; }

 private:
  static JumpMachine& Machine();
  JumpMachine& m_;
};

// The area holds records, each a length byte and that many bytes without a
// zero, and the zero that ends the list, all within its 192 bytes.
bool WellFormedArea(const std::string& area);
// The single-command form: length byte n, then n bytes: "/C ", a text
// without CR, LF or zero, CR LF; then a zero byte.
bool SingleCommandArea(const std::string& area);
// The text of a single-command area, between "/C " and CR LF.
std::string CommandText(const std::string& area);
// A command text that no name could have changed: no byte below 20h, no
// 7Fh and no '"' anywhere; no '|', '<' or '>' other than as the second byte
// of a double-byte character, and there never '<' or '>', nor '|' on a
// machine that pairs no bytes (pairs false).
bool SafeCommandText(const std::string& text, bool pairs);

// after is before with at most the '7' of one "\e[7;" made '3', and the
// end-of-file fix-up (0x1A unless before ends with it, 28 line feeds) or
// nothing appended.
bool AllowedTagChange(const std::string& before, const std::string& after, std::string* why);

// Line starts of a text as the index holds them, and the cache a fresh
// index of it gives (support/cache_file.h).
using test::CacheBytes;
using test::LineStarts;
// Sectioned as the index finds it: a separator among the first 16 lines.
uint16_t SectionedOf(const std::string& text);

// A Shift-JIS text that walks to its end: a lead byte never stands last.
bool WholeCharacters(const std::string& s);

}  // namespace ko::fuzz
