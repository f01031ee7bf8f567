/*
 * Describes an object without a description by its class name, TNavoTank giving NavoTank.
 */
#include "tanks/tank_base.h"

namespace navo {

std::string TNavoTankBase::GetDescription() const {
  if (!FDescription.empty()) return FDescription;
  const std::string name = ClassName();
  return name.empty() ? name : name.substr(1);
}

}  // namespace navo
