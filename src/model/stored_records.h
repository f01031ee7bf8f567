// The records of other subsystems that the project settings keep in the model file: the
// stability criteria sets. The criteria live above the model core, so the core stores
// their records as plain values and names none of those classes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "platform/value_types.h"

namespace navo {

class TNavoModelOwner;

// A set of stability criteria as the project settings store it. The criteria live above
// the model core: they install a maker of their own kind of this class, which writes and
// reads the real set; without one (a program or test without criteria) a set is kept as
// its description.
class TNavoStoredCriterionSection {
 public:
  virtual ~TNavoStoredCriterionSection() = default;
  std::string FDescription;
  TNavoFileVersion FFileVersion = CurrentFileVersion;
  // Writes the set at FFileVersion.
  virtual void SaveBinary(TNavoFileBuffer& Destination) const { Destination.Add(FDescription); }
  // Throws TNavoModelReadError for a set that cannot be read.
  virtual void LoadBinary(TNavoFileBuffer& Source) { Source.Load(FDescription); }
  // The model the set judges.
  virtual void SetNavoship(TNavoModelOwner*) {}
};

using TNavoCriterionSectionMaker = std::function<std::unique_ptr<TNavoStoredCriterionSection>()>;
// Installed once by the criteria at start-up; an empty maker puts back the description.
void SetCriterionSectionMaker(TNavoCriterionSectionMaker Maker);
// A new set of the installed kind.
std::unique_ptr<TNavoStoredCriterionSection> NewStoredCriterionSection();

// Reads the user's criteria file into the library of the running program; returns the
// message to show when it cannot, empty when it could. Installed by the criteria.
using TNavoCriteriaFileLoader = std::function<std::string(const std::string& FileName)>;
void SetCriteriaFileLoader(TNavoCriteriaFileLoader Loader);
const TNavoCriteriaFileLoader& CriteriaFileLoader();

}  // namespace navo
