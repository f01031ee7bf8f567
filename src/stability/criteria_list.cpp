/*
 * Holds the forest of criteria as owned top-level items and moves it to and from compressed
 * criteria files. Both directions go through one body format: a version, a count and one record
 * per top-level item, with the records handled by TNavoCriterionRecord. Loading builds a separate
 * vector and swaps it in at the end. Edit uses the same body as an in-memory snapshot to undo what
 * an editor did. The editor is a callback shared by the whole program, so SetEditor has to run
 * before Edit can do anything.
 */
#include "stability/criteria_list.h"

#include "foundation/compression.h"
#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

// A function-local static is built on the first call, so SetEditor can be used even while other
// globals are still being initialised.
TNavoCriteriaList::TEditor& InstalledEditor() {
  static TNavoCriteriaList::TEditor editor;
  return editor;
}

// Tests the item before its children, so an outer section wins over a nested one with the same
// identifier. Anything that is not a section ends the search on that branch, and its own children
// are not looked at.
TNavoCriterionSection* FindSection(TNavoCriterionbase& Item, const std::string& Identifier) {
  auto* section = dynamic_cast<TNavoCriterionSection*>(&Item);
  if (section == nullptr) return nullptr;
  if (section->Identifier() == Identifier) return section;
  for (int32_t i = 0; i < section->Count(); ++i)
    if (TNavoCriterionSection* found = FindSection(*section->Items(i), Identifier)) return found;
  return nullptr;
}

}  // namespace

TNavoCriteriaList::TNavoCriteriaList() { Clear(); }

TNavoCriteriaList::~TNavoCriteriaList() = default;

void TNavoCriteriaList::Clear() {
  FItems.clear();
  FVersion = kNewestCriteriaFileVersion;
  FFilename.clear();
  FChanged = false;
}

std::string TNavoCriteriaList::Filename() const {
  std::filesystem::path name = FFilename.empty() ? std::string("criteria") : FFilename;
  // FFilename is kept without extension, so "sets/rules" gives "sets/rules.crt".
  name.replace_extension(".crt");
  return name.string();
}

void TNavoCriteriaList::SetVersion(TNavoFileVersion Value) {
  FVersion = Value;
  for (auto& item : FItems) item->SetFileVersion(Value);
}

// Takes ownership. The returned pointer to a top-level item stays good when the vector grows,
// because only the unique_ptr moves. FChanged is not touched here; callers set it through
// SetChanged.
TNavoCriterionbase* TNavoCriteriaList::Add(TNavoCriterionbase* Parent, std::unique_ptr<TNavoCriterionbase> Item) {
  if (Item == nullptr) return nullptr;
  if (Parent != nullptr) return Parent->Add(std::move(Item));
  FItems.push_back(std::move(Item));
  return FItems.back().get();
}

TNavoCriterionSection* TNavoCriteriaList::NewSection(TNavoCriterionbase* Parent) {
  return static_cast<TNavoCriterionSection*>(Add(Parent, std::make_unique<TNavoCriterionSection>(this)));
}

void TNavoCriteriaList::Delete(TNavoCriterionbase* Item) { OwnedErase(FItems, Item); }

std::unique_ptr<TNavoCriterionbase> TNavoCriteriaList::Extract(TNavoCriterionbase* Item) {
  return OwnedExtract(FItems, Item);
}

// Matches by identifier, not by address, so the result may be a different object from the one
// passed in.
TNavoCriterionSection* TNavoCriteriaList::CriterionExists(const TNavoCriterionSection* Criterion) const {
  if (Criterion == nullptr) return nullptr;
  for (const auto& item : FItems)
    if (TNavoCriterionSection* found = FindSection(*item, Criterion->Identifier())) return found;
  return nullptr;
}

void TNavoCriteriaList::SetEditor(TEditor Editor) { InstalledEditor() = std::move(Editor); }

bool TNavoCriteriaList::Edit(TNavoModelOwner* Navoship, bool SelectItem,
                             std::unique_ptr<TNavoCriterionSection>& SelectedItem) {
  const TEditor& editor = InstalledEditor();
  if (!editor) return false;
  // The snapshot is written at the newest version, whatever the list's: an older one
  // would leave out what its version cannot hold (area ratios, bounds of areas), and
  // putting the list back would lose it.
  TNavoFileBuffer snapshot;
  WriteBody(snapshot, kNewestCriteriaFileVersion);
  // Loading the snapshot overwrites these three: the version becomes the newest, the name is
  // emptied and the changed flag is cleared. They are kept aside to be put back afterwards.
  const TNavoFileVersion version = FVersion;
  const std::string filename = FFilename;
  const bool changed = FChanged;
  const bool accepted = editor(Navoship, *this, SelectedItem, SelectItem);
  // Select mode restores the list even when accepted. The restored items are new objects, so
  // pointers into the list taken before the call no longer hold.
  if (!accepted || SelectItem) {
    snapshot.Reset();
    LoadBinary(snapshot);
    SetVersion(version);
    FFilename = filename;
    FChanged = changed;
  }
  return accepted;
}

void TNavoCriteriaList::WriteBody(TNavoFileBuffer& Destination, TNavoFileVersion Version) {
  Destination.Clear();
  Destination.Add(Version);
  Destination.Add(Count());
  for (auto& item : FItems) {
    // Save takes the version from the item itself, so it must be set first. The items keep this
    // version after the write.
    item->SetFileVersion(Version);
    TNavoCriterionRecord::Save(Destination, *item);
  }
  Destination.Compress();
}

void TNavoCriteriaList::SaveBinary(TNavoFileBuffer& Destination) { WriteBody(Destination, FVersion); }

void TNavoCriteriaList::LoadBinary(TNavoFileBuffer& Source) {
  // A criterion the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  try {
    if (Source.Compressed()) Source.Decompress();
  } catch (const TNavoCompressionError&) {
    throw TNavoCriteriaFileError(DamagedCriteriaText(Source));
  }
  Source.Reset();
  TNavoFileVersion version = fv100;
  Source.Load(version);
  if (Source.Error()) throw TNavoCriteriaFileError(DamagedCriteriaText(Source));
  // A newer version gets its own message, because the file need not be damaged.
  if (version > kNewestCriteriaFileVersion)
    throw TNavoCriteriaFileError(GetUserString(113) + "\r\n" + GetUserString(188) + ".");
  int32_t n = 0;
  Source.Load(n);
  // Widening to 64 bits keeps the product from overflowing. A count of 2,000,000,000 in a small
  // file is refused here, before reserve would ask for the memory. Zero passes and gives an empty
  // list.
  if (Source.Error() || n < 0 || int64_t{n} * kMinCriterionRecordBytes > Source.BytesLeft())
    throw TNavoCriteriaFileError(DamagedCriteriaText(Source));
  std::vector<std::unique_ptr<TNavoCriterionbase>> items;
  items.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    // The tag of a top-level record is not examined: the library holds sections.
    std::string tag;
    Source.Load(tag);
    if (Source.Error()) throw TNavoCriteriaFileError(DamagedCriteriaText(Source));
    auto section = std::make_unique<TNavoCriterionSection>(this);
    TNavoCriterionRecord::Load(Source, *section);
    items.push_back(std::move(section));
  }
  // Every throw for bad data comes before this point, so the old items are released only once the
  // new ones are complete.
  FItems = std::move(items);
  FVersion = version;
  FFilename.clear();
  FChanged = false;
}

bool TNavoCriteriaList::SaveToFile(const std::filesystem::path& FileName, std::string* Message) {
  std::filesystem::path name = FileName;
  name.replace_extension(".crt");
  TNavoFileBuffer buffer;
  SaveBinary(buffer);
  if (!buffer.SaveToFile(name)) {
    if (Message != nullptr) *Message = buffer.ErrorMessage();
    return false;
  }
  // Set only after a successful write, so a failed save keeps the old name and the changed flag.
  // Saving as "sets/rules.old" writes "sets/rules.crt" and stores "sets/rules".
  FFilename = std::filesystem::path(name).replace_extension().string();
  FChanged = false;
  return true;
}

void TNavoCriteriaList::LoadFromFile(const std::filesystem::path& FileName) {
  std::filesystem::path name = FileName;
  name.replace_extension(".crt");
  TNavoFileBuffer buffer;
  try {
    buffer.LoadFromFile(name);
  } catch (const TNavoInOutError&) {
    throw TNavoCriteriaFileError(name.string() + "\r\n" + GetUserString(106));
  }
  LoadBinary(buffer);
  // Must follow LoadBinary, which clears the name. If that throws, the previous name stays along
  // with the previous list.
  FFilename = std::filesystem::path(name).replace_extension().string();
  FChanged = false;
}

TNavoCriteriaList& GlobalCriteriaList() {
  static TNavoCriteriaList list;
  return list;
}

}  // namespace navo
