#include "programs/standins/ko_arguments.h"

#include <langinfo.h>
#include <locale.h>
#include <string.h>

#include "platform/host/posix/sjis_text.h"

namespace ko::host {
namespace {

bool LocaleSpeaksUtf8() {
  setlocale(LC_CTYPE, "");
  const char* set = nl_langinfo(CODESET);
  return strcmp(set, "UTF-8") == 0 || strcmp(set, "ANSI_X3.4-1968") == 0;
}

}  // namespace

std::vector<std::string> ArgumentsInSjis(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (!LocaleSpeaksUtf8()) return words;
  for (std::string& w : words) {
    // A host path names a host file, whose names are UTF-8.
    bool host_path =
        w.size() > 1 && w[0] == '/' && w.find('/', 1) != std::string::npos && w.find('=') == std::string::npos;
    if (!host_path && LooksLikeUtf8(w)) w = Utf8ToSjis(w);
  }
  return words;
}

}  // namespace ko::host
