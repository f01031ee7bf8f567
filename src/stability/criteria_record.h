// The record of a criterion in criteria files and in the model: its type tag, the fields
// every criterion shares, its children, then the fields of its class. Reading refuses
// what it cannot trust (an unknown tag, a count or text longer than the data left, a
// version it does not know, nesting too deep) by throwing; callers read into criteria
// of their own and drop them on a refusal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "stability/criterion_base.h"
#include "stability/stability_error.h"

namespace navo {

// A criteria record that cannot be read; the message is the one to show.
class TNavoCriteriaFileError : public TNavoStabilityError {
 public:
  using TNavoStabilityError::TNavoStabilityError;
};

// Records nested deeper than this are refused: no real library comes near it, and a
// hostile file must not exhaust the stack.
inline constexpr int32_t kMaxCriteriaNesting = 32;

// The fewest bytes a tagged criterion record can take: tag length, version, description
// length, three flags, two unit ordinals and the child count.
inline constexpr int32_t kMinCriterionRecordBytes = 4 + 4 + 4 + 3 + 4 + 4 + 4;

// The type tag written for the criterion's class; empty for a class that has none.
std::string CriterionTag(const TNavoCriterionbase& Criterion);
// A new, cleared criterion of the class the tag names, or null for a tag that names none
// that can be made (also the old area-ratio record, which is read and discarded).
std::unique_ptr<TNavoCriterionbase> CreateCriterionForTag(const std::string& Tag, TNavoCriteriaList* Owner);
// Whether Tag is one of the type tags a criteria file may hold.
bool IsCriterionTag(const std::string& Tag);
// Every type tag a criteria file may hold, in the order the reader compares them.
std::vector<std::string> CriterionTags();

struct TNavoCriterionRecord {
  // The tag and the record of Criterion at its FileVersion.
  static void Save(TNavoFileBuffer& Destination, const TNavoCriterionbase& Criterion);
  // The record after its tag into Criterion, which the caller drops when this throws
  // TNavoCriteriaFileError.
  static void Load(TNavoFileBuffer& Source, TNavoCriterionbase& Criterion, int32_t Depth = 0);
  // A tagged record: the criterion its tag names, read; null for the old area-ratio
  // record, whose tag is read and whose body is left to the caller. Throws
  // TNavoCriteriaFileError.
  static std::unique_ptr<TNavoCriterionbase> LoadTagged(TNavoFileBuffer& Source, TNavoCriteriaList* Owner,
                                                        int32_t Depth = 0);
};

// The message for a record that ends early or holds a count it cannot: user string 192.
std::string DamagedCriteriaText(const TNavoFileBuffer& Source);

}  // namespace navo
