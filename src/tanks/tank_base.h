// The common base of tanks and their compartments: a described piece of tank space with
// a centre, a box, a volume, a permeability and a side. Getters that need the geometry
// may build it first, hence they are not const.
#pragma once

#include <string>
#include <vector>

#include "model/ship_base.h"
#include "tanks/compartment_types.h"

namespace navo {

class TNavoTankBase : public TNavoShipBase {
 public:
  using TNavoShipBase::TNavoShipBase;

  // The class name as the model file and the default description spell it.
  virtual std::string ClassName() const = 0;
  virtual T3DCoordinate GetCentreOfGravity() = 0;
  virtual TNavoCompartmentSide GetCompartmentSide() const = 0;
  // The description; when empty, the class name without its leading "T".
  virtual std::string GetDescription() const;
  virtual T3DCoordinate GetMax() { return {}; }
  virtual float GetMaxVolume() { return 0.0f; }
  virtual T3DCoordinate GetMin() { return {}; }
  virtual float GetPermeability() = 0;
  virtual bool GetVisible() const { return false; }
  virtual void SetCompartmentSide(TNavoCompartmentSide Value) = 0;
  virtual void SetDescription(const std::string& Value) { FDescription = Value; }
  virtual void SetPermeability(float Value) = 0;
  virtual void SetVisible(bool Value) {}
  // Appends the rows of the input report (HTML table rows of five columns).
  virtual void Report_InputValues(std::vector<std::string>& Body) {}

  void Clear() override { FDescription.clear(); }
  const std::string& DescriptionText() const { return FDescription; }

 protected:
  std::string FDescription;
};

}  // namespace navo
