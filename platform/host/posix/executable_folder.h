// Where the running program's own file is, as the host reports it.
#pragma once
#include <string>

namespace ko::host {

// The path of the running executable; empty when the host does not say.
std::string ExecutablePath();
// The folder of the running executable ("/" for one at the root); empty
// when the host does not say.
std::string ExecutableFolder();

}  // namespace ko::host
