// Helpers of the customizer's tests: the expected standard output, built
// from the readable Japanese texts.
#pragma once
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "console/maker_notice.h"

namespace ko::test {

inline std::string ToCp932(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size(), out_left = out.size();
  char* o = out.data();
  size_t r = iconv(cd, &in, &in_left, &o, &out_left);
  iconv_close(cd);
  EXPECT_NE(r, size_t(-1)) << utf8;
  out.resize(out.size() - out_left);
  return out;
}

// What a text-mode stream writes for text: CR LF for every "\n".
inline std::string CrLf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

inline std::string TuneBanner() {
  return CrLf(std::string("\nKOTUNE Ver 1.28  ") + kMakerNotice + "\n\n");
}
inline std::string TuneUpdated(const std::string& path) {
  return CrLf(ToCp932("'" + path + "' を更新しました。\n"));
}
inline std::string TuneCannotRead(const std::string& path) {
  return CrLf(ToCp932("'" + path + "' が読み込めません！\n\a"));
}
inline std::string TuneVersion(const std::string& path) {
  return CrLf(ToCp932("'" + path + "' のバージョンが違います！\n\a"));
}

}  // namespace ko::test
