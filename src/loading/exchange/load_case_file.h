// The loading-conditions file (.lc): a set of load cases with the weight groups, tanks,
// weight items and general cargo models they refer to, compressed. References inside the
// load cases point into the file's own tables, so the cases can be merged into another
// model of the same ship, where the tables are matched by name.
#pragma once

#include <filesystem>

#include "foundation/file_buffer.h"
#include "loading/exchange/exchange_result.h"

namespace navo {

class TNavoLoadCaseList;

// The marker description of the fixed items that stand in for moveable objects of the
// file; they are removed after each imported case is read.
inline constexpr const char* kImportedObjectDescription = "1&89@#REM";

// Writes the load cases (all, or the unlocked ones) at the newest version into
// Destination, cleared first and compressed. NothingToDo, with Destination empty, when no case qualifies.
TNavoExchangeResult WriteLoadCaseFile(TNavoLoadCaseList& List, bool IncludeLockedCases, TNavoFileBuffer& Destination);
// The same saved under FileName with its extension replaced by ".lc".
TNavoExchangeResult ExportLoadCases(TNavoLoadCaseList& List, bool IncludeLockedCases,
                                    const std::filesystem::path& FileName);

// Reads Source (decompressed when it carries the marker) whole before the model changes:
// a file newer than this build, damaged or cut short is Refused and changes nothing. Then
// the groups, weight items and cases are merged: a group matches a model group of the same
// description (letter case counts), light-ship flag and type; a tank matches by its
// description without blanks and letter case, told apart by group, abbreviation and
// active flag ("Unable to locate tank" otherwise, the references then naming no tank); a
// weight item by description, group and light-ship flag. The cases are added, neither
// active nor default. Done when at least one case was added.
TNavoExchangeResult ReadLoadCaseFile(TNavoLoadCaseList& List, TNavoFileBuffer& Source);
TNavoExchangeResult ImportLoadCases(TNavoLoadCaseList& List, const std::filesystem::path& FileName);

}  // namespace navo
