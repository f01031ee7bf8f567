/*
 * Saves a whole weight list to a binary buffer or file and merges such a file into another list.
 * Reading has two passes: the first loads all items into memory and can still refuse the file, the
 * second compares them with the list and adds those that are new. The list and the model's groups
 * are changed only in the second pass.
 */
#include "loading/exchange/weight_list_file.h"

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/file_versions.h"
#include "foundation/user_strings.h"
#include "loading/default_weight_group.h"
#include "loading/exchange/exchange_file_io.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/weight_item.h"
#include "model/model_reading.h"
#include "model/weight_group.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

constexpr double kSameWeightItem = 0.0001;

// Descriptions must be identical, and the centres are compared by their straight-line distance,
// not axis by axis: 0.00008 off in both X and Y is about 0.00011 apart and so a different item.
bool SameWeightItem(const TNavoWeightItem& A, const TNavoWeightItem& B) {
  const T3DCoordinate& p = A.Coordinate();
  const T3DCoordinate& q = B.Coordinate();
  const double distance = std::hypot(static_cast<double>(p.X) - q.X, static_cast<double>(p.Y) - q.Y,
                                     static_cast<double>(p.Z) - q.Z);
  return A.Description() == B.Description() && std::abs(static_cast<double>(A.Weight()) - B.Weight()) < kSameWeightItem &&
         distance < kSameWeightItem &&
         std::abs(static_cast<double>(A.AftLocation()) - B.AftLocation()) < kSameWeightItem &&
         std::abs(static_cast<double>(A.ForwLocation()) - B.ForwLocation()) < kSameWeightItem;
}

// An item held between the two passes. The missing group is only noted here, because finding a
// replacement may add a group to the model, which must wait until the file is accepted.
struct TReadWeightItem {
  std::unique_ptr<TNavoWeightItem> Item;
  bool GroupMissing = false;
};

}  // namespace

TNavoWeightGroup* MiscellaneousWeightGroup(TNavoLoadingHost& Model) {
  return DefaultWeightGroup(Model, GetUserString(531), false);
}

void WriteWeightListFile(const TNavoLoadCaseList& List, TNavoFileBuffer& Destination) {
  Destination.Clear();
  // The version is set on the buffer and also written as the first byte, ahead of the count and
  // the items.
  Destination.SetVersion(fv438);
  Destination.Add(static_cast<uint8_t>(fv438));
  Destination.Add(List.NumberOfWeightItems());
  for (int32_t i = 0; i < List.NumberOfWeightItems(); ++i) List.GetWeightItem(i)->SaveBinary(Destination);
}

TNavoExchangeResult ExportWeightItems(const TNavoLoadCaseList& List, const std::filesystem::path& FileName) {
  TNavoFileBuffer buffer;
  WriteWeightListFile(List, buffer);
  return SaveExchangeFile(buffer, WithExchangeExtension(FileName, ".vwd"));
}

TNavoExchangeResult ReadWeightListFile(TNavoLoadCaseList& List, TNavoFileBuffer& Source,
                                       const std::function<void()>& BeforeChange) {
  // A group, tank or port the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  TNavoExchangeResult result = PrepareExchangeBuffer(Source, false);
  std::vector<TReadWeightItem> read;
  try {
    ReadExchangeVersion(Source, fv438);
    const int32_t n = LoadCount(Source, kExchangeWeightItemBytes);
    for (int32_t i = 0; i < n && !Source.Error(); ++i) {
      TReadWeightItem entry{std::make_unique<TNavoWeightItem>(&List)};
      entry.Item->LoadBinary(Source);
      // A group beyond the model's list is no read error, but the item must not stay
      // without a group.
      entry.GroupMissing = entry.Item->WeightGroup() == nullptr;
      read.push_back(std::move(entry));
    }
    // The loop above stops quietly at a buffer error; throwing here sends a file cut short through
    // the same refusal as other damage.
    if (Source.Error()) throw TNavoModelReadError(GetUserString(2605));
  } catch (const TNavoExchangeRefusal& refusal) {
    result.Status = TNavoExchangeStatus::Refused;
    result.Message = refusal.what();
    return result;
  } catch (const std::exception& error) {
    result.Status = TNavoExchangeStatus::Refused;
    result.Message = DamagedExchangeFileMessage(error.what());
    return result;
  }

  // The count is taken before anything is added, so items are compared only with the earlier list,
  // and equal items within the file are all added.
  const int32_t before = List.NumberOfWeightItems();
  bool first = true;
  for (TReadWeightItem& entry : read) {
    bool duplicate = false;
    for (int32_t i = 0; i < before && !duplicate; ++i) duplicate = SameWeightItem(*List.GetWeightItem(i), *entry.Item);
    if (duplicate) continue;
    // This runs before the replacement group is looked up, so a group made for the import also
    // falls after the caller's step. If all items are duplicates it is not called.
    if (first && BeforeChange) BeforeChange();
    first = false;
    if (entry.GroupMissing) entry.Item->SetWeightGroupQuietly(MiscellaneousWeightGroup(List.Host()));
    List.AddWeightItem(std::move(entry.Item));
    ++result.Added;
  }
  result.Status = result.Added > 0 ? TNavoExchangeStatus::Done : TNavoExchangeStatus::NothingToDo;
  return result;
}

TNavoExchangeResult ImportWeightItems(TNavoLoadCaseList& List, const std::filesystem::path& FileName,
                                      const std::function<void()>& BeforeChange) {
  TNavoFileBuffer buffer;
  TNavoExchangeResult opened = LoadExchangeFile(buffer, WithExchangeExtension(FileName, ".vwd"), false);
  // Only these two states end the import here; otherwise the result comes from the reader.
  if (opened.Status == TNavoExchangeStatus::Failed || opened.Status == TNavoExchangeStatus::Refused) return opened;
  return ReadWeightListFile(List, buffer, BeforeChange);
}

}  // namespace navo
