// The file that holds the host's expanded-memory page: where it lives, and
// reading, creating and replacing it, always whole. A file that is not a
// 16 KB regular file, or that cannot be read or written, is left as it is.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

namespace ko::host {

enum : size_t { kPageFileSize = 16384 };

// KO_HISTORY_FILE when set (empty: none); else the file "history.page" in
// the folder "kojrun" of $XDG_STATE_HOME (an absolute one), else of
// $HOME/.local/state. Empty when there is none.
std::string HistoryPageFile();

enum class PageRead { kRead, kMissing, kBad };
// The file's 16384 bytes into page; kMissing when there is no file,
// kBad when it is no regular file of that size or cannot be read.
PageRead ReadPageFile(const std::string& path, uint8_t* page);

// A missing file is made, with its folders, holding zero bytes only. True
// when the file exists afterwards (made by this call or another).
bool CreatePageFile(const std::string& path);

// The file replaced by page in one step (a new file renamed over it),
// while its lock is held. False, and the file unchanged, when it is no
// longer a 16 KB regular file, is read-only, or cannot be replaced.
bool ReplacePageFile(const std::string& path, const uint8_t* page);

}  // namespace ko::host
