/*
 * Turns single criteria, with their children, into file records and back. One table links each tag
 * to a class and a maker: saving searches it by the object's type, loading by the tag. A record is
 * the tag, the shared fields, the child records and then the class's own fields, and Load must
 * read them in the order Save writes them. LoadTagged and Load call each other to descend through
 * the children, with a depth limit. Data that cannot be read ends in TNavoCriteriaFileError.
 */
#include "stability/criteria_record.h"

#include <array>
#include <typeindex>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "stability/angle_criteria.h"
#include "stability/area_criteria.h"
#include "stability/criterion_section.h"
#include "stability/gm_criteria.h"
#include "stability/gz_criteria.h"
#include "stability/heeling_moment_criteria.h"
#include "stability/loss_of_cargo.h"
#include "stability/weather_criterion.h"

namespace navo {

namespace {

using TCriterionMaker = std::unique_ptr<TNavoCriterionbase> (*)(TNavoCriteriaList*);

// One row of the tag table. Type serves saving and Make serves loading, so a class needs its row
// for both directions to work.
struct TTagEntry {
  const char* Tag;
  std::type_index Type;
  TCriterionMaker Make;  // null: read and discarded, or not yet readable
};

// The lambda captures nothing, so it converts to the plain function pointer in Make. T needs a
// constructor that takes the owning list.
template <class T>
TTagEntry Entry(const char* Tag) {
  return {Tag, typeid(T), [](TNavoCriteriaList* Owner) -> std::unique_ptr<TNavoCriterionbase> {
            return std::make_unique<T>(Owner);
          }};
}

// No class of its own: the old area ratio, whose record is skipped.
struct TNoClass {};
// TNoClass is no criterion, so a search by type cannot hit this row. Only a tag read from a file
// can.
TTagEntry Without(const char* Tag) { return {Tag, typeid(TNoClass), nullptr}; }

constexpr const char* kOldAreaRatioTag = "RATIOOFAREAS";
constexpr const char* kWeatherTag = "WINDMOMENT";
constexpr const char* kWeatherFishingTag = "WINDMOMENTFISHING";

// The tags in the order a file's tag is compared with them; the first equal one decides.
const std::vector<TTagEntry>& TagTable() {
  static const std::vector<TTagEntry> table = {
      Entry<TNavoCriterionSection>("CRITERIONSECTION"),
      Entry<TNavoEquilibriumAngle>("EQUILIBRIUMANGLE"),
      Entry<TNavoAngleOfMaxGZ>("ANGLEOFMAXGZ"),
      Entry<TNavoAreaBetweenGZCurveAndHeelingArm>("AREABETWEENGZCURVEANDHEELINGARM"),
      Entry<TNavoAreaUnderHeelingArm>("AREAUNDERHEELINGARM"),
      Entry<TNavoInlandWindMoment>("INLANDWINDMOMENT"),
      Entry<TNavoAreaUnderGZCurve>("AREAUNDERGZCURVE"),
      Entry<TNavoDraftCriterion>("DRAFTCRITERION"),
      Entry<TNavoDownfloodingAngle>("DOWNFLOODINGANGLE"),
      Entry<TNavoValueOfGMtAt>("VALUEOFGMTAT"),
      Entry<TNavoValueOfGMDamaged>("VALUEOFGMDAMAGED"),
      Entry<TNavoValueOfMaxGZ>("VALUEOFMAXGZ"),
      Entry<TNavoWindMoment>(kWeatherTag),
      Entry<TNavoWindMomentFishing>(kWeatherFishingTag),
      Entry<TNavoHighSpeedTurningHeelingAngle>("HIGHSPEEDTURNINGHEELINGANGLE"),
      Entry<TNavoPassengerCrowdingHeelingAngle>("PASSENGERCROWDINGHEELINGANGLE"),
      Entry<TNavoDerivedWindHeelingLever>("DERIVEDWINDHEELINGLEVER"),
      Entry<TNavoCombinedHeelTrimAngle>("COMBINEDHEELTRIMANGLE"),
      Entry<TNavoFreeboard>("FREEBOARD"),
      Entry<TNavoMarginLine>("MARGINLINE"),
      Entry<TNavoAdditionalHeelingMoment>("ADDITIONALHEELINGMOMENT"),
      Entry<TNavoHeelingLever>("HEELINGLEVER"),
      Entry<TNavoDeckImmersionAngle>("DECKIMMERSIONANGLE"),
      Entry<TNavoEscortTugCriterion>("ESCORTTUGCRITERION"),
      Without(kOldAreaRatioTag),
      Entry<TNavoGrainHeelingMoment>("GRAINHEELINGMOMENT"),
      Entry<TNavoRangeOfStability>("RANGEOFSTABILITY"),
      Entry<TNavoLossOfCargoDuringLifting>("LOSSOFCARGODURINGLIFTING"),
      Entry<TNavoAreaRatio>("AREARATIO"),
  };
  return table;
}

// The comparison is exact, including case. The pointer leads into the static table and stays good
// until the program ends.
const TTagEntry* FindTag(const std::string& Tag) {
  for (const TTagEntry& e : TagTable())
    if (Tag == e.Tag) return &e;
  return nullptr;
}

[[noreturn]] void Damaged(const TNavoFileBuffer& Source) { throw TNavoCriteriaFileError(DamagedCriteriaText(Source)); }

// One call covers a whole run of loads, which relies on Error() staying set after the first that
// fails.
void CheckRead(const TNavoFileBuffer& Source) {
  if (Source.Error()) Damaged(Source);
}

// A count of records of at least MinBytes each that the data left can hold.
int32_t LoadCheckedCount(TNavoFileBuffer& Source, int32_t MinBytes) {
  int32_t n = 0;
  Source.Load(n);
  CheckRead(Source);
  // With 95 bytes left and MinBytes 10, a count of 9 passes (90) and 10 is refused (100). This
  // bounds what callers reserve.
  if (n < 0 || int64_t{n} * MinBytes > Source.BytesLeft()) Damaged(Source);
  return n;
}

TNavoUnitType LoadUnits(TNavoFileBuffer& Source) {
  int32_t value = 0;
  Source.Load(value);
  CheckRead(Source);
  // Checked before the cast, so no number outside the two known units becomes an enum value.
  if (value != fuMetric_M && value != fuImperial_FT) Damaged(Source);
  return static_cast<TNavoUnitType>(value);
}

// The old area ratio: an area record without tag and the ratio's settings, read with the
// version of the criterion that holds it, and dropped.
void SkipOldAreaRatio(TNavoFileBuffer& Source, TNavoFileVersion Version, int32_t Depth) {
  // Exists only to move the read position past the area record. Every field below must be read
  // with its exact type, or the next sibling's tag would be read from the wrong place.
  TNavoAreaUnderGZCurve discarded(nullptr);
  TNavoCriterionRecord::Load(Source, discarded, Depth + 1);
  bool flag = false;
  float value = 0.0f;
  int32_t number = 0;
  Source.Load(flag);
  Source.Load(value);
  Source.Load(number);
  // Nine settings added by this version: the second and fifth (i of 1 and 4) are floats, the other
  // seven are flags.
  if (Version >= fv355) {
    for (int i = 0; i < 9; ++i) {
      if (i == 1 || i == 4)
        Source.Load(value);
      else
        Source.Load(flag);
    }
  }
  if (Version >= fv407) Source.Load(flag);
  CheckRead(Source);
}

}  // namespace

std::string DamagedCriteriaText(const TNavoFileBuffer& Source) { return Source.NamedRefusal(GetUserString(192) + "!"); }

// Compares the exact run-time class, so an object of a class derived from a listed one is not
// matched by its base's row. Without a match the result is empty.
std::string CriterionTag(const TNavoCriterionbase& Criterion) {
  const std::type_index type = typeid(Criterion);
  for (const TTagEntry& e : TagTable())
    if (e.Type == type) return e.Tag;
  return {};
}

// Also true for the old area ratio, although CreateCriterionForTag makes nothing for it.
bool IsCriterionTag(const std::string& Tag) { return FindTag(Tag) != nullptr; }

std::vector<std::string> CriterionTags() {
  std::vector<std::string> tags;
  for (const TTagEntry& e : TagTable()) tags.push_back(e.Tag);
  return tags;
}

std::unique_ptr<TNavoCriterionbase> CreateCriterionForTag(const std::string& Tag, TNavoCriteriaList* Owner) {
  // Null has two meanings here: an unknown tag, or a known one without a maker. LoadTagged tells
  // them apart by the tag.
  const TTagEntry* entry = FindTag(Tag);
  return entry != nullptr && entry->Make != nullptr ? entry->Make(Owner) : nullptr;
}

void TNavoCriterionRecord::Save(TNavoFileBuffer& Destination, const TNavoCriterionbase& Criterion) {
  const TNavoFileVersion version = Criterion.FFileVersion;
  Destination.Add(CriterionTag(Criterion));
  Destination.Add(static_cast<int32_t>(version));
  Destination.Add(Criterion.FCriterionDescription);
  Destination.Add(Criterion.FLocked);
  Destination.Add(Criterion.FEditable);
  Destination.Add(Criterion.FDrawInStabilityCurve);
  Destination.Add(static_cast<int32_t>(Criterion.FCriterionUnits));
  Destination.Add(static_cast<int32_t>(Criterion.FOutputUnits));
  // The reader trusts this number, so it counts with the same test and version as the loop that
  // writes. Of five children with two not valid for the version, 3 is written and three records
  // follow.
  int32_t valid = 0;
  for (const auto& child : Criterion.FItems) valid += child->ValidFileVersion(version) ? 1 : 0;
  Destination.Add(valid);
  for (const auto& child : Criterion.FItems)
    if (child->ValidFileVersion(version)) Save(Destination, *child);
  Criterion.SaveBinary(Destination);
}

// A null result means the old area ratio's tag was read but its record was not. The caller must
// skip that record before reading on.
std::unique_ptr<TNavoCriterionbase> TNavoCriterionRecord::LoadTagged(TNavoFileBuffer& Source,
                                                                     TNavoCriteriaList* Owner, int32_t Depth) {
  std::string tag;
  Source.Load(tag);
  CheckRead(Source);
  std::unique_ptr<TNavoCriterionbase> criterion = CreateCriterionForTag(tag, Owner);
  if (criterion == nullptr) {
    if (tag != kOldAreaRatioTag) throw TNavoCriteriaFileError(Source.NamedRefusal(FormatUserString(2649, {tag})));
  }
  if (criterion != nullptr) Load(Source, *criterion, Depth);
  return criterion;
}

// Reads what follows the tag. A throw from the later steps can leave Criterion half filled, so
// pass a fresh object that can be dropped, as the callers here do.
void TNavoCriterionRecord::Load(TNavoFileBuffer& Source, TNavoCriterionbase& Criterion, int32_t Depth) {
  // Files decide how deep the recursion goes, so this limit keeps a deeply nested one from
  // exhausting the stack.
  if (Depth > kMaxCriteriaNesting) Damaged(Source);
  int32_t stored = 0;
  Source.Load(stored);
  CheckRead(Source);
  // Only the low byte counts as the version: a stored 0x1234 is taken as 0x34.
  const auto version = static_cast<TNavoFileVersion>(stored & 0xFF);
  if (!IsKnownVersion(version)) Damaged(Source);
  std::string description;
  bool locked = false, editable = false, draw = false;
  Source.Load(description);
  Source.Load(locked);
  Source.Load(editable);
  Source.Load(draw);
  CheckRead(Source);
  const TNavoUnitType units = LoadUnits(Source);
  const TNavoUnitType outputUnits = LoadUnits(Source);
  const int32_t n = LoadCheckedCount(Source, kMinCriterionRecordBytes);
  std::vector<std::unique_ptr<TNavoCriterionbase>> children;
  children.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    // Children get the same owning list as their parent, and each level adds one to the depth.
    std::unique_ptr<TNavoCriterionbase> child = LoadTagged(Source, Criterion.FOwner, Depth + 1);
    if (child != nullptr)
      children.push_back(std::move(child));
    else
      SkipOldAreaRatio(Source, version, Depth);
  }
  // LoadBinary starts by clearing the criterion: the shared fields and the children are
  // put in place after the class's own fields, then the references between the children
  // are resolved.
  try {
    // Set before LoadBinary so the class can see which version it is reading, and again afterwards
    // because the clearing may reset it.
    Criterion.FFileVersion = version;
    Criterion.LoadBinary(Source);
  } catch (const TNavoCriteriaFileError&) {
    throw;
  } catch (const std::runtime_error&) {
    Damaged(Source);  // a value the class refuses (an ordinal out of range, ...)
  }
  CheckRead(Source);
  Criterion.FFileVersion = version;
  Criterion.FCriterionDescription = description;
  Criterion.FLocked = locked;
  Criterion.FEditable = editable;
  Criterion.FDrawInStabilityCurve = draw;
  Criterion.FCriterionUnits = units;
  Criterion.FOutputUnits = outputUnits;
  for (auto& child : children) Criterion.Add(std::move(child));
  // Comes last because a child may refer to a sibling, and only now are all of them in place.
  Criterion.ResolveReferences();
}

}  // namespace navo
