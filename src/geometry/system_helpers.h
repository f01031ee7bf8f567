// Operating-system services the suite asks for: listing files, the program's folder and
// whether it can be written, the processor count, the local application-data folder,
// the system's name, and texts the program keeps scrambled. No state; nothing raises.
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
// True unless a file can be created in Folder.
bool FolderReadOnly(const std::string& Folder);
// True unless a file can be created in the executable's folder.
bool ProgramFolderReadOnly();

// Starting a program with raised rights has no counterpart here: tells the user so and
// starts nothing. Always false.
bool RunElevated(const std::string& FileName, const std::string& Parameters);

// The number of processors; at least 1.
int32_t ProcessorCount();

// $XDG_DATA_HOME, else ~/.local/share, with a trailing "/"; "" when neither is known.
std::string LocalAppDataFolder();

// The Windows version code of the running system: always 0 (not Windows).
int32_t WindowsVersion();
// The system's name and release as uname reports them, such as "Linux 6.1.0-18-amd64";
// "" when the query fails.
std::string SystemName();

// Texts the program stores scrambled: every byte is combined with a fixed key. Encoding
// and decoding are the same operation; EncodeStoredText exists to produce stored texts.
std::string DecodeStoredText(std::string_view Text);
std::string EncodeStoredText(std::string_view Text);

}  // namespace navo
