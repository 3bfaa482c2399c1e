#include "support/host_edition.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_host_support.h"

namespace ko::test {
using host::test::HostFile;
using host::test::ShellQuote;

HostResult RunHostEdition(const std::string& c_root, const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& input) {
  std::string tmpl = std::filesystem::temp_directory_path() / "ko-host-run-XXXXXX";
  std::string io = mkdtemp(tmpl.data());
  std::string cmd = "cd " + ShellQuote(c_root) + " && env -u TMP DOSDRIVE_C=" + ShellQuote(c_root);
  for (const std::string& e : env) cmd += " " + ShellQuote(e);
  cmd += " " + ShellQuote(std::string(KO_BUILD_DIR) + "/" + program);
  for (const std::string& a : args) cmd += " " + ShellQuote(a);
  if (!input.empty()) std::ofstream(io + "/in", std::ios::binary) << input;
  cmd += " <" + ShellQuote(input.empty() ? "/dev/null" : io + "/in") + " >" + ShellQuote(io + "/out") + " 2>" +
         ShellQuote(io + "/err");
  int status = system(cmd.c_str());
  HostResult r{HostFile(io + "/out"), HostFile(io + "/err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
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
