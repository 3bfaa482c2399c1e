// One iconv conversion, opened on first use and closed with its owner.
#pragma once

namespace ko::host {

class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : to_(to), from_(from) {}
  ~IconvConverter();
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // The iconv_t, null when iconv has no such conversion.
  void* Get();

 private:
  const char* to_;
  const char* from_;
  bool opened_ = false;
  void* cd_ = nullptr;  // iconv_t
};

}  // namespace ko::host
