// Stand-ins for the objects the model keeps in its lists whose parts have not landed
// yet.
#pragma once

#include <string>

#include "foundation/file_buffer.h"
#include "model/background_image_data.h"
#include "model/critical_point.h"
#include "model/model_reading.h"
#include "model/ship_base.h"
#include "model/wind_silhouette.h"

namespace navo {

// Carries the two lists it is given and returns them through the base class's virtual getters.
// This class does not delete them, so they have to outlive their use through it.
class TNavoStandInObject : public TNavoShipBase {
 public:
  TNavoStandInObject(TNavoModelOwner* Owner, TNavoShipObjectList* Storage, TNavoSelectionList* Selection)
      : TNavoShipBase(Owner), FStorage(Storage), FSelection(Selection) {}
  TNavoSelectionList* GetSelectionList() const override { return FSelection; }
  TNavoShipObjectList* GetStoragelist() const override { return FStorage; }
  // The description is the whole record; FBuild is not stored. LoadBinary must read exactly what
  // is written here, or the records that follow would shift.
  void SaveBinary(TNavoFileBuffer& Destination) const override { Destination.Add(FDescription); }
  void LoadBinary(TNavoFileBuffer& Source) override { Source.Load(FDescription); }
  void SetBuild(bool Value) { FBuild = Value; }

  std::string FDescription;
  bool FBuild = false;

 private:
  TNavoShipObjectList* FStorage;
  TNavoSelectionList* FSelection;
};



}  // namespace navo
