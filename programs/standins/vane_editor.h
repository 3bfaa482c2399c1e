// The editor the bridge `vane` opens: $VISUAL, else $EDITOR, else vi, with
// "+LINE" and the host path of the file.
#pragma once
#include <string>
#include <vector>

namespace ko::host {

// The argument vector; line 0 or less gives no "+LINE".
std::vector<std::string> EditorCommand(long line, const std::string& host_path);

// Runs the editor on the file and waits for it: its exit code, or 1 with
// a message when it cannot be started.
int OpenInEditor(long line, const std::string& host_path);

}  // namespace ko::host
