#include <stdlib.h>
#include <string.h>

#include "platform/host/host_platform.h"

namespace ko::host {

bool DosEnvValue(const DosFileSystem& fs, const char* name, std::string* value) {
  const char* text = getenv(name);
  if (!text || !*text) return false;
  *value = text;
  if (strcmp(name, "PATH") == 0)
    *value = DosPathList(fs, *value);
  else if (strcmp(name, "TMP") == 0 && text[0] == '/')
    *value = fs.ToDosPath(*value);
  return !value->empty();
}

}  // namespace ko::host
