#include "fuzz/support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jumper/main.h"
#include "platform/host/files/dos_files.h"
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

void WriteHostFile(const std::string& host_path, const std::string& bytes) {
  int fd = open(host_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  Require(fd >= 0, "the fixture file can be written", host_path);
  bool whole = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  close(fd);
  Require(whole, "the fixture file is written whole", host_path);
}

bool ReadHostFile(const std::string& host_path, std::string* bytes) {
  int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes->clear();
  char buf[16384];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes->append(buf, size_t(n));
  close(fd);
  return true;
}

std::string HostFile(const std::string& host_path) {
  std::string bytes;
  Require(ReadHostFile(host_path, &bytes), "the file is there", host_path);
  return bytes;
}

JumpMachine::JumpMachine() {
  // SetCurrentDir makes the folder: C:\\TMP first, then C:\\WORK current.
  sim.SetCurrentDir("C:\\TMP");
  sim.SetCurrentDir("C:\\WORK");
  sim.SetEnv("TMP", "C:\\TMP");
  tag_path = sim.HostPath("C:\\WORK\\FUZZ.TAG");
  cache_path = sim.HostPath("C:\\TMP\\FUZZ.KOJ");
}

JumpMachine& MachineLease::Machine() {
  static JumpMachine m;
  return m;
}

MachineLease::MachineLease() : m_(Machine()) {
  // Folders listed once per run, as the host edition does.
  m_.sim.Files().RememberListings(true);
  m_.sim.SetCurrentDir("C:\\WORK");
  m_.sim.SetEnv("TMP", "C:\\TMP");
}

MachineLease::~MachineLease() { m_.sim.Reset(); }

void JumpMachine::PutTag(const std::string& bytes) {
  WriteHostFile(tag_path, bytes);
  // The stamp's host time, worked out once: mktime reads the time zone
  // again each time.
  static const time_t kFuzzHostTime = time_t(host::DosTimeToHost(kFuzzDate, kFuzzTime));
  struct timespec ts[2] = {{0, UTIME_OMIT}, {kFuzzHostTime, 0}};
  utimensat(AT_FDCWD, tag_path.c_str(), ts, 0);
}

int JumpMachine::Kojrun(const std::vector<std::string>& args) {
  // Through the machine's memory services: a raw pointer would make the
  // next reset clear all of memory.
  const std::string pattern(kAreaSize, '\xEE');
  sim.FarWrite(kAreaFar, pattern.data(), kAreaSize);
  std::vector<std::string> store = {"-*AJB@"};
  store.insert(store.end(), args.begin(), args.end());
  if (!c) c = std::make_unique<Ctx>();
  memset(c.get(), 0, sizeof *c);
  return test::RunKojrun(sim, *c, store);
}

std::string JumpMachine::Area() {
  std::string a(kAreaSize, '\0');
  sim.FarRead(kAreaFar, a.data(), kAreaSize);
  return a;
}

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
  if (n < 5 || n + 1 >= a.size() || a.compare(1, 3, "/C ") != 0 || a.compare(n - 1, 2, "\r\n") != 0 || a[n + 1])
    return false;
  const std::string record = a.substr(1, n);
  return record.find('\0') == std::string::npos && record.find_first_of("\r\n") == n - 2;
}

std::string CommandText(const std::string& a) { return a.substr(4, uint8_t(a[0]) - 5); }

bool SafeCommandText(const std::string& text, bool pairs) {
  bool trail = false;
  for (char ch : text) {
    uint8_t b = uint8_t(ch);
    if (b < 0x20 || b == 0x7F || b == '"' || b == '<' || b == '>') return false;
    if (b == '|' && (!trail || !pairs)) return false;
    trail = !trail && IsLeadByte(b);
  }
  return true;
}

namespace {

// The first index from i on at which a and b differ, or a's size (b is at
// least as long): equal stretches are skipped a block at a time.
size_t FirstDifference(const std::string& a, const std::string& b, size_t i) {
  enum : size_t { kBlock = 256 };
  while (i + kBlock <= a.size() && memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

bool AllowedTagChange(const std::string& before, const std::string& after, std::string* why) {
  if (after.size() < before.size()) return *why = "the tag file shrank", false;
  size_t changed = 0;
  for (size_t i = 0; (i = FirstDifference(before, after, i)) < before.size(); ++i) {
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
  // Lines 1 to 16 are all it looks at: the text up to the 16th line feed.
  size_t cut = std::string::npos;
  for (int k = 0; k < 16; ++k) {
    cut = text.find('\n', cut + 1);
    if (cut == std::string::npos) break;
  }
  std::vector<uint32_t> e = LineStarts(text.substr(0, cut == std::string::npos ? cut : cut + 1));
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
