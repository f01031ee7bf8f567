/*
 * Keeps a criteria set in a model file either as a full record or, when there is no set, as its
 * description alone. SaveBinary chooses the form by whether FSection is null, and LoadBinary tells
 * them apart by the first string it reads.
 */
#include "stability/model_criterion_section.h"

#include "model/model_reading.h"
#include "stability/criteria_record.h"

namespace navo {

namespace {
constexpr const char* kSectionTag = "CRITERIONSECTION";
}  // namespace

TNavoModelCriterionSection::TNavoModelCriterionSection() { SetCriterionSectionMaker(New); }

TNavoModelCriterionSection::TNavoModelCriterionSection(std::unique_ptr<TNavoCriterionSection> Section)
    : TNavoModelCriterionSection() {
  SetSection(std::move(Section));
}

std::unique_ptr<TNavoStoredCriterionSection> TNavoModelCriterionSection::New() {
  return std::make_unique<TNavoModelCriterionSection>();
}

void TNavoModelCriterionSection::SetSection(std::unique_ptr<TNavoCriterionSection> Section) {
  FSection = std::move(Section);
  // A null set leaves FDescription as it was, so the text is still there to save.
  if (FSection != nullptr) FDescription = FSection->Description();
}

void TNavoModelCriterionSection::SaveBinary(TNavoFileBuffer& Destination) const {
  if (FSection == nullptr) {
    TNavoStoredCriterionSection::SaveBinary(Destination);
    return;
  }
  // The set takes over this object's file version first, so that its record matches the
  // surrounding file.
  FSection->SetFileVersion(FFileVersion);
  TNavoCriterionRecord::Save(Destination, *FSection);
}

void TNavoModelCriterionSection::LoadBinary(TNavoFileBuffer& Source) {
  std::string tag;
  Source.Load(tag);
  FSection.reset();
  if (tag != kSectionTag) {
    FDescription = tag;  // a set stored as its description
    return;
  }
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  try {
    // The set is attached only after a complete load; a failure leaves FSection null.
    TNavoCriterionRecord::Load(Source, *section);
  } catch (const TNavoCriteriaFileError& e) {
    throw TNavoModelReadError(e.what());
  }
  SetSection(std::move(section));
}

void TNavoModelCriterionSection::SetNavoship(TNavoModelOwner* Navoship) {
  if (FSection != nullptr) FSection->SetNavoship(Navoship);
}

}  // namespace navo
