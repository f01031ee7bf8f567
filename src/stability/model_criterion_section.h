// A criteria set as the model file keeps it (the project's intact-stability sets, grain,
// container and further criteria): the whole set's record. A set that an earlier build of
// this program stored as its description alone is read as that description and written
// back the same way, so such files keep opening and saving unchanged.
#pragma once

#include <memory>

#include "model/stored_records.h"
#include "stability/criterion_section.h"

namespace navo {

class TNavoModelCriterionSection : public TNavoStoredCriterionSection {
 public:
  // A program that makes whole sets reads them back whole, from its own snapshots (undo,
  // a refused file putting the model back) too, whether or not it started the criteria.
  TNavoModelCriterionSection();
  explicit TNavoModelCriterionSection(std::unique_ptr<TNavoCriterionSection> Section);
  // The maker the model reads sets with.
  static std::unique_ptr<TNavoStoredCriterionSection> New();

  // The set; null for a set kept as its description.
  TNavoCriterionSection* Section() const { return FSection.get(); }
  void SetSection(std::unique_ptr<TNavoCriterionSection> Section);

  void SaveBinary(TNavoFileBuffer& Destination) const override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SetNavoship(TNavoModelOwner* Navoship) override;

 private:
  std::unique_ptr<TNavoCriterionSection> FSection;
};

}  // namespace navo
