// What the light ship of a load case consists of: the weight items of all light-ship
// weight groups or of a chosen few, the cranes of the case with their own weight, and
// the case's fixed items placing objects of a light-ship object list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "platform/value_types.h"

namespace navo {

class TNavoLoadCase;
class TNavoLoadCaseList;
class TNavoWeightGroup;
class TNavoWeightItem;

// Weight, centre and extent of one light ship.
struct TNavoLightshipData {
  float Weight = 0.0f;
  T3DCoordinate COG;
  float Aft = 0.0f;
  float Forw = 0.0f;
};

class TNavoLightshipFilter {
 public:
  explicit TNavoLightshipFilter(TNavoLoadCaseList* Owner);

  void Clear();
  void Assign(const TNavoLightshipFilter& Lightship);

  TNavoLoadCaseList* Owner() const { return FOwner; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  bool UseAllGroups() const { return FUseAllGroups; }
  // Switching either way starts from all current light-ship groups.
  void SetUseAllGroups(bool Value);
  int32_t Count() const;
  TNavoWeightGroup* GetWeightGroup(int32_t Index);
  // Replaces the chosen groups (the light-ship dialog's result).
  void SetWeightGroups(const std::vector<TNavoWeightGroup*>& Groups);
  void UpdateAllGroups();
  // Called when Group leaves the light ship or is deleted.
  void DeleteWeightGroup(TNavoWeightGroup* Group);
  void ResetLoadCases();

  // The weight items of the chosen light-ship groups, in the list's order.
  std::vector<TNavoWeightItem*> LightshipWeightItems();
  // The light ship of Loadcase (none: the weight items only).
  TNavoLightshipData CalculateData(TNavoLoadCase* Loadcase);

  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  TNavoLoadCaseList* FOwner;
  std::string FDescription;
  std::vector<TNavoWeightGroup*> FWeightGroups;
  bool FUseAllGroups = true;
};

}  // namespace navo
