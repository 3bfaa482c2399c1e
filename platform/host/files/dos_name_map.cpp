// Host names (UTF-8) and DOS names (Shift-JIS) mapped both ways, so that
// the DOS side sees and names the host's files in its own encoding.
#include "platform/host/files/dos_files_impl.h"
#include "platform/host/posix/sjis_text.h"

namespace ko::host {
namespace {

bool IsAscii(const std::string& s) {
  for (char c : s) {
    if ((unsigned char)c >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool DosNameOf(const std::string& host_name, std::string* dos_name) {
  if (IsAscii(host_name)) {
    *dos_name = host_name;
    return true;
  }
  if (LooksLikeUtf8(host_name)) return Utf8ToSjisExact(host_name, dos_name);
  // Bytes that already are Shift-JIS (as unpacked archives leave names).
  std::string utf8;
  if (!SjisToUtf8Exact(host_name, &utf8)) return false;
  *dos_name = host_name;
  return true;
}

std::string HostNameOf(const std::string& dos_name) {
  std::string utf8;
  if (IsAscii(dos_name) || !SjisToUtf8Exact(dos_name, &utf8)) return dos_name;
  return utf8;
}

bool DosRestOf(const std::string& host_rest, std::string* dos_rest) {
  std::string out;
  size_t i = 0;
  while (i < host_rest.size()) {
    size_t j = host_rest.find('/', i);
    if (j == std::string::npos) j = host_rest.size();
    std::string dos;
    if (!DosNameOf(host_rest.substr(i, j - i), &dos)) return false;
    out += (out.empty() ? "" : "\\") + dos;
    i = j + 1;
  }
  *dos_rest = out;
  return true;
}

}  // namespace ko::host
