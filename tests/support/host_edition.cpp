#include "support/host_edition.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ko::test {
namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

HostResult RunHostEdition(const std::string& c_root, const std::string& program,
                          const std::vector<std::string>& args,
                          const std::vector<std::string>& env) {
  std::string tmpl = std::filesystem::temp_directory_path() / "ko-host-run-XXXXXX";
  std::string io = mkdtemp(tmpl.data());
  std::string cmd = "cd " + Quote(c_root) + " && env -u TMP DOSDRIVE_C=" + Quote(c_root);
  for (const std::string& e : env) cmd += " " + Quote(e);
  cmd += " " + Quote(std::string(KO_BUILD_DIR) + "/" + program);
  for (const std::string& a : args) cmd += " " + Quote(a);
  cmd += " </dev/null >" + Quote(io + "/out") + " 2>" + Quote(io + "/err");
  int status = system(cmd.c_str());
  HostResult r{ReadAll(io + "/out"), ReadAll(io + "/err"),
               WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  std::filesystem::remove_all(io);
  return r;
}

std::string AreaFromHexDump(const std::string& dump) {
  std::string area;
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string addr;
    l >> addr;
    if (addr.size() != 5 || addr[4] != ':') continue;
    std::string byte;
    while (l >> byte) area += char(std::stoi(byte, nullptr, 16));
  }
  return area;
}

}  // namespace ko::test
