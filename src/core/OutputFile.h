// The files a run writes because the command line named them (a recording, the frame times, the state dump,
// screenshots): an existing regular file or a new one, never anything that could make the run wait or pour its
// output into a device.
#pragma once
#include <optional>
#include <string>

namespace shoals {

// Opens path for writing, emptied: a regular file (a link to one is fine) or a new file in an existing folder,
// made with mode 0666 less the umask. A folder, a pipe (read by someone or not), a device, a socket and a link
// to nothing are refused at once, without opening them or waiting for a reader. Returns the descriptor
// (blocking, close-on-exec), or -1 with problem set to "PATH: REASON", the system's words where it has them.
int OpenOutputFile(const std::string& path, std::string& problem);

// Whether OpenOutputFile would take path, found out without changing anything: an existing file is opened
// but not emptied, a new one is made and removed again. Returns the problem.
std::optional<std::string> CheckOutputFile(const std::string& path);

// Whether both paths name one existing file (through links, whatever the spelling).
bool SameFile(const std::string& first, const std::string& second);

} // namespace shoals
