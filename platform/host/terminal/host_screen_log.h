// What a run has sent to its terminal, kept so that the screen can be
// drawn again after the job was stopped and the shell wrote over it.
// Cursor-position requests are left out (their replies would come again);
// past kLimit bytes the log gives up and no longer claims to be whole.
#pragma once
#include <stddef.h>

#include <string>

namespace ko::host {

class ScreenLog {
 public:
  enum : size_t { kLimit = 1 << 20 };

  void Add(const std::string& bytes) {
    if (!whole_) return;
    static const char kRequest[] = "\x1b[6n";
    for (size_t at = 0; at < bytes.size();) {
      size_t req = bytes.find(kRequest, at);
      bytes_.append(bytes, at, req == std::string::npos ? std::string::npos : req - at);
      at = req == std::string::npos ? bytes.size() : req + sizeof kRequest - 1;
    }
    if (bytes_.size() > kLimit) {
      whole_ = false;
      bytes_.clear();
    }
  }
  bool Whole() const { return whole_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  bool whole_ = true;
};

}  // namespace ko::host
