// ko, the host edition's search tool: searches files for a text, or lists
// them, and writes the result as a tag file for the jumper.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "base/temp_dir.h"
#include "platform/host/posix/host_process_start.h"
#include "platform/host/posix/replace_file.h"
#include "programs/standins/ko_arguments.h"
#include "programs/standins/ko_files.h"
#include "programs/standins/ko_options.h"
#include "programs/standins/ko_tag_text.h"
#include "programs/standins/standin_paths.h"

namespace ko::host {
namespace {

// Writes the whole text to a new file beside path and renames it into
// place, so that a reader never sees half a tag file.
bool WriteWhole(const std::string& path, const std::string& text, std::string* error) {
  mode_t mask = umask(0);
  umask(mask);
  if (ReplaceFile(path, text.data(), text.size(), 0666 & ~mask)) return true;
  *error = strerror(errno);
  return false;
}

// The jumper's cache of a tag file of this name: its DOS date and time
// have two-second steps, so a tag file rewritten within them would seem
// unchanged to it. The cache goes, and the next jump indexes afresh.
void DropCache(const DosFileSystem& fs, const std::string& tag_dos) {
  char cache[kCacheNameSize];
  if (!MakeCacheFileName(TempDirDos(fs).c_str(), tag_dos.c_str(), cache)) return;
  std::string host = fs.ToHostPath(cache);
  if (!host.empty()) unlink(host.c_str());
}

int Run(int argc, char** argv) {
  std::vector<std::string> words = ArgumentsInSjis(argc, argv);
  KoRequest req;
  std::string error;
  if (!ParseKoArguments(words, &req, &error)) {
    fprintf(stderr, "ko: %s\n%s", error.c_str(), kKoUsage);
    return 1;
  }
  if (req.help) {
    fputs(kKoUsage, stdout);
    return 0;
  }
  DosFileSystem fs;
  if (!SetUpDrives(&fs)) return 1;
  std::string tag = req.tag_file.empty() ? TempTagFileDos(fs) : req.tag_file;
  std::string tag_host = HostPathOf(fs, tag);
  if (tag_host.empty()) {
    fprintf(stderr, "ko: no drive holds the tag file %s\n", tag.c_str());
    return 1;
  }
  // DOS cannot create over a read-only file: it stays as it is.
  struct stat old_st;
  if (stat(tag_host.c_str(), &old_st) == 0 && (old_st.st_mode & 0222) == 0) {
    fprintf(stderr, "ko: %s is read-only: not replaced\n", tag_host.c_str());
    return 1;
  }
  std::vector<std::string> missing;
  std::vector<KoFile> files = FindKoFiles(fs, req.specs, req.subdirs, &missing);
  for (const std::string& m : missing) fprintf(stderr, "ko: no file matches %s\n", m.c_str());
  // The tag file itself is never searched.
  struct stat tag_st;
  if (stat(tag_host.c_str(), &tag_st) == 0) {
    std::vector<KoFile> kept;
    for (const KoFile& f : files) {
      if (f.inode != tag_st.st_ino || f.device != tag_st.st_dev) kept.push_back(f);
    }
    files.swap(kept);
  }
  KoResult r = BuildTagText(req, files);
  if (!WriteWhole(tag_host, r.tag, &error)) {
    fprintf(stderr, "ko: cannot write %s: %s\n", tag_host.c_str(), error.c_str());
    return 1;
  }
  std::string tag_dos = fs.ToDosPath(tag_host);
  DropCache(fs, tag_dos.empty() ? tag : tag_dos);
  for (const std::string& u : r.unreadable) fprintf(stderr, "ko: cannot read %s\n", u.c_str());
  ReportLeftOut("ko", r.unnamable, r.cut);
  fprintf(stderr, "ko: %zu %s -> %s\n", r.hits, req.names || req.text.empty() ? "files" : "hits", tag_host.c_str());
  return 0;
}

}  // namespace
}  // namespace ko::host

int main(int argc, char** argv) {
  ko::host::PrepareProcess();
  return ko::host::Run(argc, argv);
}
