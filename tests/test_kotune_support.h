// Helpers of the customizer's tests: the expected standard output, built
// from the readable Japanese texts, and running a program.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "console/maker_notice.h"
#include "support/cp932.h"
#include "test_host_support.h"

namespace ko::test {

using host::test::RunShell;

// What a text-mode stream writes for text: CR LF for every "\n".
inline std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

inline std::string TuneBanner() { return CrLf(std::string("\nKOTUNE Ver 1.28  ") + kMakerNotice + "\n\n"); }
inline std::string TuneUpdated(const std::string& path) { return CrLf(ToCp932("'" + path + "' を更新しました。\n")); }
inline std::string TuneCannotRead(const std::string& path) {
  return CrLf(ToCp932("'" + path + "' が読み込めません！\n\a"));
}
inline std::string TuneVersion(const std::string& path) {
  return CrLf(ToCp932("'" + path + "' のバージョンが違います！\n\a"));
}

// kotune copied into a fresh folder.
class TuneFolder {
 public:
  TuneFolder() { std::filesystem::copy_file(KO_BUILD_DIR "/kotune", dir_ / "kotune"); }
  std::string operator/(const std::string& name) const { return dir_ / name; }

  // Runs kotune from the root directory, with the folder as drive K:; its
  // standard output and exit code. It writes nothing on standard error.
  std::pair<std::string, int> Run() const {
    auto result = RunShell("cd / && DOSDRIVE_K='" + dir_.path() + "' '" + (dir_ / "kotune") + "' </dev/null 2>'" +
                           (dir_ / "stderr") + "'");
    EXPECT_EQ(host::test::HostFile(dir_ / "stderr"), "");
    return result;
  }

 private:
  host::test::TempFolder dir_;
};

}  // namespace ko::test
