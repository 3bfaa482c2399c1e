#include "platform/host/posix/iconv_converter.h"

#include <iconv.h>

namespace ko::host {

IconvConverter::~IconvConverter() {
  if (cd_) iconv_close(iconv_t(cd_));
}

void* IconvConverter::Get() {
  if (!opened_) {
    opened_ = true;
    iconv_t cd = iconv_open(to_, from_);
    if (cd != iconv_t(-1)) cd_ = cd;
  }
  return cd_;
}

}  // namespace ko::host
