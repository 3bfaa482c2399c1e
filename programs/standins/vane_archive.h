// A member of an LZH archive for the editor: the archive is unpacked with
// lhasa (or lha) into a fresh temporary folder and the member opened there.
#pragma once
#include <string>

namespace ko::host {

// The member's file inside the unpacked folder: its path matched part by
// part without case ('\' and '/' both separate), else the first file of
// that name anywhere below; links are never followed. Empty when there is
// none or the name has a part of dots only.
std::string FindMember(const std::string& folder, const std::string& member);

// Unpacks, opens the member at the line and waits for the editor. The
// folder is removed afterwards unless the member was changed, in which
// case its place is told (the archive itself is never rewritten). 1 with
// a message when no archiver is installed, the member is not there or its
// name climbs out of the archive.
int OpenArchiveMember(const std::string& archive_host, const std::string& member, long line);

}  // namespace ko::host
