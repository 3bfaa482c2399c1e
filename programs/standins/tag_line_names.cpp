#include "programs/standins/tag_line_names.h"

namespace ko::host {

bool TagLineCanName(const std::string& host, const std::string& dos) {
  if (host.find('\\') != std::string::npos) return false;
  for (char c : dos) {
    unsigned char b = (unsigned char)c;
    if (b <= ' ' || b == 0x7F) return false;
  }
  return !dos.empty();
}

}  // namespace ko::host
