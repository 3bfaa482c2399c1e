// The files a search of `ko` reads: each file specification split into a
// folder and a DOS wildcard name, the folder's entries matched without
// case, and its subfolders when asked.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/host/files/dos_files.h"

namespace ko::host {

struct KoFile {
  std::string host;    // the file on the host
  std::string dos;     // its DOS path, as the tag file names it
  bool named = false;  // named exactly by a specification (no wildcard)
  dev_t device = 0;    // the file's identity, as stat gave it
  ino_t inode = 0;
};

// The files of the specifications in order, each once; names beginning
// with '.' are passed over, as DOS hides them, and folders are entered
// only when subdirs is set (links to folders never). Specifications that
// name nothing are reported in *missing.
std::vector<KoFile> FindKoFiles(const DosFileSystem& fs, const std::vector<std::string>& specs, bool subdirs,
                                std::vector<std::string>* missing);

}  // namespace ko::host
