#include "jumper/resolve_path.h"

#include "base/context.h"
#include "base/text.h"
#include "platform/cstr.h"

namespace ko {
namespace {

// Drive letter, colon and the current directory of that drive with a
// trailing backslash: StartDir for the drive the program started on.
bool DriveDirectory(Ctx& c, const char* drive, char* out, uint16_t size) {
  if (drive[0] == c.settings.StartDir[0]) return StrCopy(out, size, c.settings.StartDir);
  char cur[64];
  if (c.platform->files->CurrentDir(uint8_t(drive[0] - 'A' + 1), cur) != 0) cur[0] = 0;
  out[0] = 0;
  bool fit = StrAppend(out, size, drive) && StrAppend(out, size, "\\") && StrAppend(out, size, cur);
  AppendChar(out, '\\', size);
  return fit;
}

// A path without a drive takes StartDir's; a relative directory (or none),
// with a drive given or not, is taken from the current directory of that
// drive; a rooted one is kept.
bool MakeAbsolute(Ctx& c, char* path, uint16_t size) {
  char drive[kDriveSize], dir[kArgTextSize], name[kNameSize], ext[kExtSize];
  SplitPath(path, drive, dir, name, ext);
  if (drive[0] && dir[0] == '\\') return true;
  if (!drive[0]) {
    drive[0] = c.settings.StartDir[0];
    drive[1] = ':';
    drive[2] = 0;
  }
  char out[kArgTextSize];
  bool fit;
  if (dir[0] == '\\') {
    out[0] = 0;
    fit = StrAppend(out, sizeof out, drive) && StrAppend(out, sizeof out, dir);
  } else {
    fit = DriveDirectory(c, drive, out, sizeof out) && StrAppend(out, sizeof out, dir);
  }
  fit = fit && StrAppend(out, sizeof out, name) && StrAppend(out, sizeof out, ext);
  // Unresolved, a relative path still names the same file from StartDir.
  return fit && StrCopy(path, size, out);
}

}  // namespace

void ResolvePath(Ctx& c, char* path, uint16_t size) {
  MakeAbsolute(c, path, size);
  uint16_t len = StrLen(path);
  const char* probe = EndsWithChar(path, '\\') ? "NUL" : "\\NUL";
  if (StrAppend(path, size, probe)) {
    int16_t h = c.platform->files->Open(path, kOpenRead);
    path[len] = 0;
    if (h >= 0) {
      c.platform->files->Close(h);
      if (EndsWithChar(path, '.')) path[--len] = 0;
      AppendChar(path, '\\', size);
    }
  }
  UpperAscii(path);
}

}  // namespace ko
