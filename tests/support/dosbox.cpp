#include "support/dosbox.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "test_host_support.h"

namespace ko::test {
namespace {

namespace fs = std::filesystem;

// The user's programs in build/dos, the test drivers in build/tests/dos.
std::string DosDir(const std::string& exe) {
  std::string drivers = std::string(KO_BUILD_DIR) + "/tests/dos";
  return fs::exists(drivers + "/" + exe) ? drivers : std::string(KO_BUILD_DIR) + "/dos";
}

std::string MakeTemp(const char* stem) {
  std::string tmpl = fs::temp_directory_path() / (std::string(stem) + "-XXXXXX");
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
  return tmpl;
}

}  // namespace

DosBox::DosBox() : root_(MakeTemp("ko-dosbox-c")), work_(MakeTemp("ko-dosbox-conf")) {}

DosBox::~DosBox() {
  std::error_code ec;
  fs::remove_all(root_, ec);
  fs::remove_all(work_, ec);
}

std::string DosBox::Missing() {
  if (system("command -v dosbox >/dev/null 2>&1") != 0) return "dosbox is not installed";
  for (const char* exe : {"KOJRUN.EXE", "KOTUNE.EXE", "KOLAUNCH.EXE", "KODRV.EXE", "KOJD490.EXE"}) {
    if (!fs::exists(DosDir(exe) + "/" + exe)) return std::string(exe) + " was not built";
  }
  return "";
}

std::string DosBox::Host(const std::string& name) const {
  std::string rel = name;
  for (char& c : rel) c = c == '\\' ? '/' : c;
  return root_ + "/" + rel;
}

void DosBox::Put(const std::string& name, const std::string& bytes) const {
  fs::create_directories(fs::path(Host(name)).parent_path());
  std::ofstream out(Host(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + Host(name));
}

std::string DosBox::Get(const std::string& name) const { return host::test::HostFile(Host(name)); }

bool DosBox::Exists(const std::string& name) const { return fs::exists(Host(name)); }

void DosBox::Install(const std::string& exe, const std::string& as) const {
  fs::copy_file(DosDir(exe) + "/" + exe, Host(as.empty() ? exe : as), fs::copy_options::overwrite_existing);
}

bool DosBox::Run(const std::vector<std::string>& lines, int cycles, int seconds) {
  std::string conf = work_ + "/dosbox.conf";
  {
    std::ofstream c(conf, std::ios::trunc);
    c << "[sdl]\nfullscreen=false\noutput=surface\n"
      << "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
      << "[cpu]\ncore=normal\ncputype=386\ncycles=fixed " << cycles << "\n"
      << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\n"
      << "[dos]\nxms=true\nems=true\numb=true\n"
      << "[autoexec]\nmount c \"" << root_ << "\"\nc:\n";
    for (const std::string& l : lines) c << l << "\n";
    c << "exit\n";
  }
  std::string log = work_ + "/dosbox.log";
  std::string cmd = "cd '" + work_ + "' && HOME='" + work_ +
                    "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 5 " + std::to_string(seconds) +
                    " dosbox -conf '" + conf + "' -exit >'" + log + "' 2>&1 </dev/null";
  int status = system(cmd.c_str());
  log_ = host::test::HostFile(log);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

DriverReport ParseReport(const std::string& text) {
  DriverReport r;
  std::istringstream lines(text);
  std::string line, key;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    long value;
    if (!(in >> key >> value)) continue;
    if (key == "exit") r.exit = int(value);
    if (key == "paragraphs") r.paragraphs = value;
    if (key == "ticks") r.ticks = value;
    if (key == "timer") r.timer = value;
    if (key == "keys-left") r.keys_left = value;
    if (key == "stamps") r.stamp_calls = value;
    long time, date;
    if (key == "stamp" && in >> time >> date) r.stamps.emplace_back(uint16_t(date), uint16_t(time));
  }
  return r;
}

std::vector<std::string> AreaRecords(const std::string& area) {
  std::vector<std::string> records;
  size_t pos = 0;
  while (pos < area.size() && area[pos] != 0) {
    size_t len = uint8_t(area[pos]);
    if (pos + 1 + len > area.size()) break;
    records.push_back(area.substr(pos + 1, len));
    pos += 1 + len;
  }
  if (pos >= area.size() || area[pos] != 0) records.push_back("(no end record)");
  return records;
}

std::vector<std::string> ScreenRows(const std::string& screen) {
  std::vector<std::string> rows;
  for (size_t r = 0; r < 25; ++r) {
    std::string row;
    for (size_t c = 0; c < 80 && (r * 80 + c) * 2 < screen.size(); ++c) row += screen[(r * 80 + c) * 2];
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

std::string KeyScript(std::initializer_list<uint16_t> keys) {
  std::string s;
  for (uint16_t k : keys) {
    s += char(k & 0xFF);
    s += char(k >> 8);
  }
  return s;
}

std::string TypedKeys(const std::string& text) {
  std::string s;
  for (char c : text) {
    s += c;
    s += '\0';
  }
  return s;
}

}  // namespace ko::test
