// A file replaced in one step: the new bytes go to a file beside it, on
// disk before it is named, which is then renamed over it, so that a reader
// meets the old file or the new one whole and never a mix.
#pragma once
#include <stddef.h>
#include <sys/types.h>

#include <string>

namespace ko::host {

// A new file beside path (".NAME.XXXXXX") holding the n bytes, with mode;
// its name in *tmp. False (errno says why, nothing left beside path) when
// it could not be written whole.
bool WriteBeside(const std::string& path, const void* data, size_t n, mode_t mode, std::string* tmp);

// WriteBeside, then renamed over path. False (errno says why, path as it
// was) when any step fails.
bool ReplaceFile(const std::string& path, const void* data, size_t n, mode_t mode);

}  // namespace ko::host
