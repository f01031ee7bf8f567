#include "dialogs/loading/critical_point_rows.h"

#include <cmath>

#include "foundation/user_strings.h"
#include "loading/solver/report_text.h"
#include "model/critical_point.h"
#include "model/ship_units.h"
#include "tanks/tank.h"

namespace navo {

namespace {

using PointCol = TCriticalPointCol;

bool Connects(TNavoCriticalPointType Type) {
  return Type == ctDownFlooding || Type == ctWeatherTight || Type == ctTankConnection;
}

}  // namespace

std::string CriticalPointTankName(const TNavoModelTank* Tank) {
  const auto* tank = dynamic_cast<const TNavoTank*>(Tank);
  return tank != nullptr ? tank->GetPreferredDescription() : std::string();
}

int32_t CriticalPointAxis(TCriticalPointCol C) { return ColumnSlot(C, PointCol::X); }

std::string CriticalPointText(const TNavoCriticalPoint& Point, TCriticalPointCol C) {
  const TNavoCriticalPointType type = Point.PointType();
  switch (C) {
    case PointCol::Description: return Point.Description();
    case PointCol::Type: return GetCriticalPointTypeName(type);
    case PointCol::X:
    case PointCol::Y:
    case PointCol::Z: {
      // A coordinate that is no number (as a damaged file may hold) shows blank, to be typed anew.
      const float v = Component(Point.Point(), CriticalPointAxis(C));
      return std::isfinite(v) ? report_text::Number(v, 3) : std::string();
    }
    case PointCol::Connects: return Connects(type) ? CriticalPointTankName(Point.FConnectstank) : std::string();
    case PointCol::ConnectedTo:
      if (type == ctDownFlooding || type == ctWeatherTight) return GetUserString(723);
      if (type == ctTankConnection)
        return Point.FConnectedTo != nullptr ? CriticalPointTankName(Point.FConnectedTo) : GetUserString(725);
      return {};
    case PointCol::Symmetric:
    case PointCol::TwoWay: return {};
    case PointCol::Count: break;
  }
  return {};
}

bool CriticalPointEditable(TCriticalPointCol C) { return C == PointCol::Description || CriticalPointAxis(C) >= 0; }

bool CriticalPointDropDown(const TNavoCriticalPoint& Point, TCriticalPointCol C) {
  const TNavoCriticalPointType type = Point.PointType();
  return C == PointCol::Type || (C == PointCol::Connects && Connects(type)) ||
         (C == PointCol::ConnectedTo && type == ctTankConnection);
}

void CriticalPointLook(const TNavoCriticalPoint& Point, TCriticalPointCol C, bool Current, const TGridPalette& Palette,
                       TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  const TNavoCriticalPointType type = Point.PointType();
  cell.Align = ColumnRule<PointCol>(kCriticalPointColumns, C).Align;
  if (CriticalPointDropDown(Point, C)) {
    cell.Kind = ctDropDown;
    cell.Caption = ">";
    // The current one is left to the grid, which shows it selected as every cell and
    // not under its open list.
    if (!Current) cell.Color = Palette.Color;
  } else if (C == PointCol::Symmetric) {
    cell.Kind = ctCheckBox;
    cell.Checked = Point.Symmetric();
  } else if (C == PointCol::TwoWay && type == ctTankConnection) {
    cell.Kind = ctCheckBox;
    cell.Checked = Point.TwoWayConnection();
  }
}

bool ToggleCriticalPointCheck(TNavoCriticalPoint& Point, TCriticalPointCol C) {
  if (C == PointCol::Symmetric) {
    Point.SetSymmetric(!Point.Symmetric());
    return true;
  }
  if (C == PointCol::TwoWay && Point.PointType() == ctTankConnection) {
    Point.SetTwoWayConnection(!Point.TwoWayConnection());
    return true;
  }
  return false;
}

}  // namespace navo
