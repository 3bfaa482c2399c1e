// Runs a program of the host edition the way the DOS tests run the DOS
// one: a host folder as drive C:, the current directory its root, TMP and
// other variables as given, no standard input.
#pragma once
#include <string>
#include <vector>

namespace ko::test {

struct HostResult {
  std::string out, err;
  int exit = -1;
};

// program: a file of the build ("kojrun", "launcher"); args are passed as
// they are (DOS paths on C:); input is its standard input (else /dev/null).
HostResult RunHostEdition(const std::string& c_root, const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}, const std::string& input = "");

// The 192 bytes S:0080-013F from "launcher --hex" output.
std::string AreaFromHexDump(const std::string& dump);

}  // namespace ko::test
