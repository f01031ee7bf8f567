// Operating-system services the suite asks for: listing files, the program's folder and
// whether it can be written, the processor count, the local application-data folder,
// the system's name, and the date and time as text. No state; nothing raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

// Appends to List the full names of the files in Folder whose names match Mask ("*" any
// run, "?" one character; letters compared without case, "*.*" matches every name),
// sorted by name. With Recursive the files of every subfolder not beginning with "."
// follow, folder by folder; linked folders are not entered, so links cannot loop.
void FindFiles(const std::string& Folder, const std::string& Mask, bool Recursive, std::vector<std::string>& List);

// The folder of the running executable with a trailing "/", or "" when unknown.
std::string ProgramFolder();
// The running executable's name without folder and extension, or "" when unknown.
std::string ProgramName();
// True unless a file can be created in Folder.
bool FolderReadOnly(const std::string& Folder);
// True unless a file can be created in the executable's folder.
bool ProgramFolderReadOnly();

// The user-string row of what the user is told when asked to start a program with raised
// rights.
inline constexpr int32_t kRunElevatedUnavailable = 6319;

// Starting a program with raised rights has no counterpart here: shows
// kRunElevatedUnavailable with the command line (FileName, then Parameters when not
// empty) as a warning and starts nothing. Always false. Window is the owner window of
// the request, an opaque handle that may be null.
bool RunElevated(void* Window, const std::string& FileName, const std::string& Parameters);

// The number of processors; at least 1.
int32_t ProcessorCount();

// The number of processors this process may run on (its affinity), which may be fewer
// than ProcessorCount; ProcessorCount where the system does not tell. At least 1.
int32_t UsableProcessorCount();

// $XDG_DATA_HOME, else ~/.local/share, with a trailing "/"; "" when neither is known.
std::string LocalAppDataFolder();

// The system families whose versions have a code.
enum class TWindowsFamily { wfWindows9x, wfNT, wfOther };

// The code for a version that has none of its own, and for a system that is not Windows.
inline constexpr int32_t kWindowsVersionOther = 0;

// The suite's code for a Windows version: 1 for 4.0, 2 for 4.10, 3 for 4.10 with "A" as
// the second character of the service text, 5 for 4.90 (all of the 9x family); 4 for NT
// 4.x and older, 6 for 5.0, 7 for 5.1, 8 for every 6.x; kWindowsVersionOther otherwise.
int32_t WindowsVersionCode(TWindowsFamily Family, uint32_t Major, uint32_t Minor, std::string_view ServiceText);
// The Windows version code of the running system: always kWindowsVersionOther (not Windows).
int32_t WindowsVersion();
// The system's name and release as uname reports them, such as "Linux 6.1.0-18-amd64";
// "" when the query fails.
std::string SystemName();

// Today's date in the user's short date format, as reports date their pages.
std::string ShortDateText();
// The local time now in a strftime Format (at most 63 characters of result).
std::string LocalTimeText(const char* Format);

}  // namespace navo
