#include "base/temp_dir.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/cstr.h"

namespace ko {

static_assert(kCacheNameSize >= uint16_t(kPathSize) + kNameSize + sizeof kCacheExtension, "a cache name is never cut");
static_assert(kTempTagFileSize >= kPathSize + sizeof kTempTagName, "the tag file's name is never cut");

int16_t MakeTempDir(const char* value, const char* start_dir, char* out) {
  // The value, its backslash and the terminator must fit.
  bool usable = value && value[0] && StrLen(value) + 2u <= kPathSize;
  StrCopy(out, kPathSize, usable ? value : start_dir);
  AppendChar(out, '\\', kPathSize);
  return usable ? 0 : 1;
}

int16_t GetTempDir(Ctx& c, const char* name) {
  char value[kArgTextSize];
  bool set = c.platform->process->GetEnv(name, value, sizeof value) >= 0;
  return MakeTempDir(set ? value : nullptr, c.settings.StartDir, c.settings.TempDir);
}

void MakeStartDir(uint8_t drive, const char* cur, char* out) {
  out[0] = char('A' + drive);
  out[1] = ':';
  out[2] = '\\';
  out[3] = 0;
  if (cur) StrAppend(out, kPathSize - 1, cur);
  AppendChar(out, '\\', kPathSize);
}

void MakeTempTagFile(const char* temp_dir, char* out) {
  StrCopy(out, kTempTagFileSize, temp_dir);
  StrAppend(out, kTempTagFileSize, kTempTagName);
}

bool MakeCacheFileName(const char* temp_dir, const char* tag_file, char* out) {
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(tag_file, drive, dir, name, ext);
  if (StrCmp(ext, kCacheExtension) == 0) return false;
  StrCopy(out, kCacheNameSize, temp_dir);
  StrAppend(out, kCacheNameSize, name);
  return StrAppend(out, kCacheNameSize, kCacheExtension);
}

}  // namespace ko
