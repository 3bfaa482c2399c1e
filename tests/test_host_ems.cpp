// The host edition's expanded memory: where the page file lives, the
// history found through the platform as a program finds it, bad page files
// (the editor works without a history, or with what can be read, and the
// file stays as it was), and writers at once never leaving a mixed page.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/context.h"
#include "lineinput/history.h"
#include "platform/host/memory/host_ems.h"
#include "platform/host/memory/host_page_file.h"
#include "platform/host/host_platform.h"
#include "test_host_support.h"
#include "test_line_editor_support.h"

namespace ko::host {
namespace {

using test::HostFile;
using test::PutHostFile;
using test::TempFolder;

enum : size_t { kPage = 16384, kGeneral = 2128, kSlot = 64 };

// A page with entries in the general list.
std::string PageWith(const std::vector<std::string>& entries) {
  std::string page(kPage, '\0');
  for (size_t i = 0; i < entries.size(); ++i) page.replace(kGeneral + i * kSlot, entries[i].size(), entries[i]);
  return page;
}

std::string General(const std::string& page, size_t i) {
  std::string slot = page.substr(kGeneral + i * kSlot, kSlot);
  return slot.substr(0, slot.find('\0'));
}

// The variables of one test, put back afterwards.
class EnvGuard {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(HistoryPageFile, ItsPlace) {
  struct Case {
    const char *file, *state, *home, *want;
  } cases[] = {
      {"/x/my.page", "/state", "/home/u", "/x/my.page"},
      {"", "/state", "/home/u", ""},
      {nullptr, "/state", "/home/u", "/state/kojrun/history.page"},
      {nullptr, "relative", "/home/u", "/home/u/.local/state/kojrun/history.page"},
      {nullptr, "", "/home/u", "/home/u/.local/state/kojrun/history.page"},
      {nullptr, nullptr, "/home/u", "/home/u/.local/state/kojrun/history.page"},
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EnvGuard env;
    env.Set("KO_HISTORY_FILE", c.file);
    env.Set("XDG_STATE_HOME", c.state);
    env.Set("HOME", c.home);
    EXPECT_EQ(HistoryPageFile(), c.want) << (c.file ? c.file : "-") << " " << (c.state ? c.state : "-");
  }
}

// OpenHistory through the host platform, as KOJRUN's editor calls it.
int16_t OpenThrough(HostPlatform& p, FarPtr* frame) {
  Ctx c;
  std::memset(&c, 0, sizeof c);
  c.platform = &p;
  return OpenHistory(c, frame);
}

TEST(HostEms, FirstUseMakesAnEmptyPageAndWritesGoToTheFile) {
  TempFolder dir;
  std::string file = dir / "state/kojrun/history.page";
  EnvGuard env;
  env.Set("KO_HISTORY_FILE", file.c_str());
  HostPlatform p;
  FarPtr frame;
  ASSERT_EQ(OpenThrough(p, &frame), 0);
  EXPECT_EQ(frame, FarPtr(0xE000, 0));
  EXPECT_EQ(HostFile(file), std::string(kPage, '\0'));
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A write into the page is on disk before the call returns.
  p.memory->FarWrite(frame + kGeneral, "abc", 4);
  EXPECT_EQ(General(HostFile(file), 0), "abc");
  p.memory->Poke8(frame + kGeneral + 1, 'X');
  EXPECT_EQ(General(HostFile(file), 0), "aXc");
  // A write elsewhere leaves the file alone, and the next start of the
  // editor sees what another run stored meanwhile.
  PutHostFile(file, PageWith({"other"}));
  p.memory->FarWrite(FarPtr(0x3000, 0), "zz", 2);
  EXPECT_EQ(General(HostFile(file), 0), "other");
  ASSERT_EQ(OpenThrough(p, &frame), 0);
  EXPECT_EQ(p.memory->Peek8(frame + kGeneral), 'o');
}

TEST(HostEms, NoPlaceForThePageNoManager) {
  EnvGuard env;
  env.Set("KO_HISTORY_FILE", "");
  HostPlatform p;
  FarPtr frame;
  EXPECT_EQ(OpenThrough(p, &frame), -1);
  EXPECT_LT(p.files->Open("EMMXXXX0", kOpenRead), 0);
  uint16_t seg = 0, handle = 0;
  EXPECT_FALSE(p.ems->EmsWorking());
  EXPECT_FALSE(p.ems->EmsPageFrame(&seg));
  EXPECT_EQ(p.ems->EmsFindNamedHandle("VANEHIS$", &handle), EmsNameSearch::kFailed);
}

TEST(HostEms, OnlyTheHistoryHandleAndItsOnePage) {
  TempFolder dir;
  std::vector<uint8_t> mem(0x110000);
  FileEms ems(mem.data(), dir / "h.page");
  uint16_t handle = 0;
  EXPECT_EQ(ems.FindNamedHandle("VANEHIS ", &handle), EmsNameSearch::kNoSuchName);
  EXPECT_EQ(ems.FindNamedHandle("\0\0\0\0\0\0\0\0", &handle), EmsNameSearch::kNoSuchName);
  EXPECT_FALSE(std::filesystem::exists(dir / "h.page"));
  ASSERT_EQ(ems.FindNamedHandle("VANEHIS$", &handle), EmsNameSearch::kFound);
  EXPECT_FALSE(ems.Map(0, 1, handle));
  EXPECT_FALSE(ems.Map(4, 0, handle));
  EXPECT_FALSE(ems.Map(0, 0, uint16_t(handle + 1)));
  // Mapped at physical page 1 (E400:0000), then unmapped: writes there
  // no longer reach the file.
  ASSERT_TRUE(ems.Map(1, 0, handle));
  mem[0xE4000 + kGeneral] = 'q';
  ems.Written(0xE4000 + kGeneral, 1);
  EXPECT_EQ(General(HostFile(dir / "h.page"), 0), "q");
  ASSERT_TRUE(ems.Map(1, 0xFFFF, handle));
  mem[0xE4000 + kGeneral] = 'r';
  ems.Written(0xE4000 + kGeneral, 1);
  EXPECT_EQ(General(HostFile(dir / "h.page"), 0), "q");
}

// What a folder holds: names, and each file's bytes and mode.
std::map<std::string, std::pair<std::string, unsigned>> Snapshot(const std::string& dir) {
  std::map<std::string, std::pair<std::string, unsigned>> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    struct stat st;
    lstat(e.path().c_str(), &st);
    out[e.path().filename()] = {S_ISREG(st.st_mode) ? HostFile(e.path()) : "", unsigned(st.st_mode)};
  }
  return out;
}

// Page files the editor cannot use whole: each case runs the editor on
// "abc" with Up, Down and an accepted text, and the folder is the same
// afterwards, byte for byte and mode for mode.
TEST(HostEmsBadPageFile, EditorWorksAndTheFileStaysAsItWas) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> make;
    std::vector<std::string> keys;
    std::string text;  // what the editor ends with
  } cases[] = {
      {"Empty", [](auto& f) { PutHostFile(f, ""); }, {"Up Down", "=d Enter"}, "abcd"},
      {"Short", [](auto& f) { PutHostFile(f, PageWith({"old"}).substr(0, 8192)); }, {"Up Down", "=d Enter"}, "abcd"},
      {"Long", [](auto& f) { PutHostFile(f, PageWith({"old"}) + "x"); }, {"Up Down", "=d Enter"}, "abcd"},
      {"Folder", [](auto& f) { std::filesystem::create_directory(f); }, {"Up Down", "=d Enter"}, "abcd"},
      {"Fifo", [](auto& f) { mkfifo(f.c_str(), 0600); }, {"Up Down", "=d Enter"}, "abcd"},
      // Read-only: the entries are offered, nothing is stored.
      {"ReadOnly",
       [](auto& f) {
         PutHostFile(f, PageWith({"old"}));
         chmod(f.c_str(), 0444);
       },
       {"Up", "=d Enter"},
       "oldd"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    std::string file = dir / "history.page";
    c.make(file);
    auto before = Snapshot(dir.path());
    edit_test::EditorMachine m;
    m.sim.UseFileEms(file);
    EXPECT_EQ(m.Edit("abc", c.keys).text, c.text) << c.name;
    // A second start of the editor fares no worse.
    EXPECT_EQ(m.Edit("abc", c.keys).text, c.text) << c.name;
    auto after = Snapshot(dir.path());
    after.erase("history.page.lock");
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST(HostEmsBadPageFile, NoPlaceToMakeItNoHistory) {
  TempFolder dir;
  PutHostFile(dir / "plain", "x");
  edit_test::EditorMachine m;
  m.sim.UseFileEms(dir / "plain/history.page");
  EXPECT_EQ(m.Edit("abc", {"Up Down", "=d Enter"}).text, "abcd");
  EXPECT_EQ(HostFile(dir / "plain"), "x");
}

TEST(HostEmsBadPageFile, DamagedSlotsGiveWhatCanBeRead) {
  TempFolder dir;
  std::string file = dir / "history.page";
  // Slot 0 fills its 64 bytes with no terminator, slot 1 is fine, slot 2
  // empty ends the list and what stands behind it is never offered.
  std::string page = PageWith({std::string(kSlot, 'q'), "good", "", "hidden"});
  PutHostFile(file, page);
  auto text = [&](std::vector<std::string> keys) {
    edit_test::EditorMachine m;
    m.sim.UseFileEms(file);
    return m.Edit("", keys).text;
  };
  EXPECT_EQ(text({"Up"}), "good");
  EXPECT_EQ(text({"Up", "Up"}), std::string(kSlot, 'q'));
  EXPECT_EQ(text({"Up", "Up", "Up", "Up"}), "good");
  EXPECT_EQ(HostFile(file), page);
}

TEST(HostEmsBadPageFile, AFileSpoiltWhileMappedIsNotWrittenOver) {
  TempFolder dir;
  std::string file = dir / "history.page";
  PutHostFile(file, PageWith({"old"}));
  std::vector<uint8_t> mem(0x110000);
  FileEms ems(mem.data(), file);
  uint16_t handle = 0;
  ASSERT_EQ(ems.FindNamedHandle("VANEHIS$", &handle), EmsNameSearch::kFound);
  ASSERT_TRUE(ems.Map(0, 0, handle));
  PutHostFile(file, "short");
  mem[0xE0000 + kGeneral] = 'n';
  ems.Written(0xE0000 + kGeneral, 1);
  EXPECT_EQ(HostFile(file), "short");
  // Made whole again, it takes the page with the change.
  PutHostFile(file, PageWith({"old"}));
  mem[0xE0000 + kGeneral + 1] = 'e';
  ems.Written(0xE0000 + kGeneral + 1, 1);
  EXPECT_EQ(General(HostFile(file), 0), "ned");
}

// Writers in several processes at once replace the page whole, each
// time: a reader meanwhile only ever meets one writer's page, never a mix
// and never a short file.
TEST(HostEmsConcurrency, WritersAtOnceLeaveWholePages) {
  TempFolder dir;
  std::string file = dir / "history.page";
  ASSERT_TRUE(CreatePageFile(file));
  enum { kWriters = 4, kWrites = 30 };
  std::vector<pid_t> pids;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::vector<uint8_t> mem(0x110000);
      FileEms ems(mem.data(), file);
      uint16_t handle = 0;
      if (ems.FindNamedHandle("VANEHIS$", &handle) != EmsNameSearch::kFound || !ems.Map(0, 0, handle)) _exit(2);
      for (int i = 1; i <= kWrites; ++i) {
        memset(&mem[0xE0000], 'A' + w * 8 + i % 8, kPage);
        ems.Written(0xE0000, kPage);
      }
      _exit(0);
    }
    pids.push_back(pid);
  }
  int mixed = 0, unreadable = 0;
  size_t reads = 0;
  for (bool running = true; running; ++reads) {
    std::vector<uint8_t> page(kPage);
    if (ReadPageFile(file, page.data()) != PageRead::kRead)
      ++unreadable;
    else if (std::count(page.begin(), page.end(), page[0]) != long(kPage))
      ++mixed;
    running = false;
    for (pid_t pid : pids) running |= waitpid(pid, nullptr, WNOHANG) == 0;
  }
  for (pid_t pid : pids) waitpid(pid, nullptr, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(unreadable, 0);
  std::vector<uint8_t> last(kPage);
  ASSERT_EQ(ReadPageFile(file, last.data()), PageRead::kRead);
  EXPECT_EQ(uint8_t(last[0] - 'A') % 8, kWrites % 8);
  // No temporary file is left behind.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2u) << "the page and its lock";
  EXPECT_GT(reads, 1u);
}

}  // namespace
}  // namespace ko::host
