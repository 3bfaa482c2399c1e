#include "fuzz/support.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jumper/main.h"
#include "platform/host/dos_files.h"
#include "platform/sjis.h"
#include "support/run_kojrun.h"

namespace ko::fuzz {

void Require(bool ok, const char* what, const std::string& detail) {
  if (ok) return;
  fprintf(stderr, "\n*** broken: %s\n", what);
  if (!detail.empty()) {
    fprintf(stderr, "    ");
    for (unsigned char ch : detail) fprintf(stderr, ch >= 0x20 && ch < 0x7F ? "%c" : "\\x%02x", ch);
    fprintf(stderr, "\n");
  }
  abort();
}

uint8_t FuzzData::Byte() {
  if (!left_) return 0;
  --left_;
  return *p_++;
}

uint16_t FuzzData::U16() {
  uint16_t lo = Byte();
  return uint16_t(lo | (Byte() << 8));
}

std::string FuzzData::Text(size_t max, int end) {
  std::string s;
  while (left_ && s.size() < max) {
    uint8_t b = Byte();
    if (b == end) break;
    s += char(b);
  }
  return s;
}

std::string FuzzData::Rest() {
  std::string s(reinterpret_cast<const char*>(p_), left_);
  p_ += left_;
  left_ = 0;
  return s;
}

void StampOf(const std::string& host_path, uint16_t* date, uint16_t* time) {
  struct stat st;
  *date = *time = 0;
  if (stat(host_path.c_str(), &st) == 0) host::HostTimeToDos(int64_t(st.st_mtime), date, time);
}

void SetStamp(const std::string& host_path, uint16_t date, uint16_t time) {
  struct timespec ts[2] = {{0, UTIME_OMIT}, {time_t(host::DosTimeToHost(date, time)), 0}};
  utimensat(AT_FDCWD, host_path.c_str(), ts, 0);
}

JumpMachine::JumpMachine() {
  // SetCurrentDir makes the folder: C:\TMP first, then C:\WORK current.
  sim.SetCurrentDir("C:\\TMP");
  sim.SetCurrentDir("C:\\WORK");
  sim.SetEnv("TMP", "C:\\TMP");
}

int JumpMachine::Kojrun(const std::vector<std::string>& args) {
  memset(sim.Memory() + kArea, 0xEE, kAreaSize);
  std::vector<std::string> store = {"-*AJB@"};
  store.insert(store.end(), args.begin(), args.end());
  c = std::make_unique<Ctx>();
  return test::RunKojrun(sim, *c, store);
}

std::string JumpMachine::Area() { return std::string(reinterpret_cast<char*>(sim.Memory() + kArea), kAreaSize); }

bool WellFormedArea(const std::string& a) {
  size_t i = 0;
  while (i < a.size() && a[i]) {
    size_t n = uint8_t(a[i]);
    if (i + 1 + n >= a.size()) return false;
    if (memchr(a.data() + i + 1, 0, n)) return false;
    i += 1 + n;
  }
  return i < a.size();
}

bool SingleCommandArea(const std::string& a) {
  size_t n = uint8_t(a[0]);
  return n >= 5 && n + 1 < a.size() && a.compare(1, 3, "/C ") == 0 && a.compare(n - 1, 2, "\r\n") == 0 &&
         a[n + 1] == 0 && !memchr(a.data() + 1, 0, n);
}

bool AllowedTagChange(const std::string& before, const std::string& after, std::string* why) {
  if (after.size() < before.size()) return *why = "the tag file shrank", false;
  size_t changed = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    if (++changed > 1) return *why = "more than one byte changed", false;
    if (i < 2 || before.compare(i - 2, 4, "\x1b[7;") != 0 || after[i] != '3')
      return *why = "a byte other than a visited mark's 7 changed at " + std::to_string(i), false;
  }
  std::string tail = after.substr(before.size());
  if (tail.empty()) return true;
  std::string fix(28, '\n');
  if (before.empty() || before.back() != '\x1a') fix.insert(0, 1, '\x1a');
  if (tail != fix) return *why = "appended bytes are not the fix-up: " + tail, false;
  return true;
}

uint16_t SectionedOf(const std::string& text) {
  std::vector<uint32_t> e = LineStarts(text);
  size_t count = e.size() - 1;
  for (size_t k = 1; k <= 16 && k <= count; ++k) {
    size_t end = k < count ? e[k + 1] : text.size();
    std::string line = text.substr(e[k], std::min<size_t>(128, end - e[k]));
    line = line.substr(0, std::min(line.find('\r'), line.find('\0')));
    std::string plain;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '\x1b') {
        plain += line[i];
        continue;
      }
      while (i < line.size() && !isalpha(uint8_t(line[i]))) ++i;
    }
    if (plain.compare(0, 18, "----------------- ") == 0) return 1;
  }
  return 0;
}

bool WholeCharacters(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    uint8_t b = uint8_t(s[i]);
    if (IsLeadByte(b)) {
      if (i + 1 >= s.size()) return false;
      ++i;
    }
  }
  return true;
}

}  // namespace ko::fuzz
