// The binary weight-list file (.vwd): a version byte, then the whole weight list. Each
// item's group is its position in the exporting model's group list, read back as the
// group at that position in the importing model.
#pragma once

#include <filesystem>
#include <functional>

#include "foundation/file_buffer.h"
#include "loading/exchange/exchange_result.h"

namespace navo {

class TNavoLoadCaseList;
class TNavoLoadingHost;
class TNavoWeightGroup;
class TNavoWeightItem;

// Writes the list's weight items at fv438 into Destination (cleared first, not compressed).
void WriteWeightListFile(const TNavoLoadCaseList& List, TNavoFileBuffer& Destination);
// The same saved under FileName with its extension replaced by ".vwd".
TNavoExchangeResult ExportWeightItems(const TNavoLoadCaseList& List, const std::filesystem::path& FileName);

// Reads every item first; a file newer than fv438, a count the bytes cannot hold or a
// file cut short is refused and changes nothing. Then each item is added unless an item
// that was in the list before has the same description (letter case counts) and differs
// by less than 0.0001 in weight, centre of gravity and both ends. An item whose group
// lies beyond the model's groups goes into the group "Miscellaneous". BeforeChange, when
// bound, runs once before the first item is added (the caller's undo step).
TNavoExchangeResult ReadWeightListFile(TNavoLoadCaseList& List, TNavoFileBuffer& Source,
                                       const std::function<void()>& BeforeChange = {});
TNavoExchangeResult ImportWeightItems(TNavoLoadCaseList& List, const std::filesystem::path& FileName,
                                      const std::function<void()>& BeforeChange = {});

// The model's group named "Miscellaneous" (not of the light ship), made when missing.
TNavoWeightGroup* MiscellaneousWeightGroup(TNavoLoadingHost& Model);

}  // namespace navo
