// The hull File > New makes (the parent form at its default size and medium precision)
// with five tanks: a box clear of the hull, a double bottom with an open top and a wing
// tank cut by the hull, and two cylinders. Built through the tanks' own setters, as the
// tank editor sets them.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "model/parent_hull.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"

namespace navo::test {

// The hull comes first, because the tanks are placed by shares of its measured extents, not by the
// project dimensions. The tanks are appended to the ship's list in a fixed order: three boxes,
// then two cylinders.
inline void BuildFiveTankModel(TNavoShip& Ship, TNavoPrecisionType Precision = fpMedium) {
  Ship.ProjectSettings().SetProjectLength(12.0f);
  Ship.ProjectSettings().SetProjectBeam(3.7f);
  Ship.ProjectSettings().SetProjectDraft(0.5f);
  Ship.SetPrecision(Precision);
  AddParentHull(Ship.Surface(), 12.0f, 3.7f, 0.5f, 6, 5);
  Ship.SetBuild(false);
  T3DCoordinate min, max;
  Ship.HullExtents(min, max);
  const double length = max.X - min.X, depth = max.Z - min.Z, half = max.Y;
  // Box bounds are set as text, so a number is written with six decimals and "S" can stand in the
  // same place as a number.
  const auto text = [](double Value) { return std::to_string(Value); };
  // Share 0 is the aft end and 1 the forward end: on a hull from 0 to 12, x(0.30) gives
  // "3.600000".
  const auto x = [&](double Share) { return text(min.X + Share * length); };
  const auto z = [&](double Share) { return text(min.Z + Share * depth); };
  const auto box = [&](const char* Name, TNavoCompartmentSide Side, bool Clip, bool OpenTop, const std::string& Aft,
                       const std::string& Forward, const std::string& Inside, const std::string& Outside,
                       const std::string& Bottom, const std::string& Top) {
    TNavoTank& tank = *Ship.TankList().AddNewTank();
    tank.SetDescription(Name);
    // The cast is unchecked and relies on ctBoxSimple making a box compartment. Only six bounds
    // are set below; the others stay as the new compartment has them.
    auto& b = static_cast<TNavoTankBoxCompartment&>(*tank.AddNewCompartment(ctBoxSimple));
    b.SetClipShell(Clip);
    b.SetOpenTop(OpenTop);
    b.SetCompartmentSide(Side);
    b.SetBound(bbAft, Aft);
    b.SetBound(bbForward, Forward);
    b.SetBound(bbBreadthTopAftInside, Inside);
    b.SetBound(bbBreadthTopAftOutside, Outside);
    b.SetBound(bbHeightBottomAftInside, Bottom);
    b.SetBound(bbHeightTopAftOutside, Top);
  };
  box("Plain box", csCenter, false, false, x(0.30), x(0.40), text(0), text(0.1 * half), z(0.50), z(0.60));
  box("Double bottom", csCenter, true, true, x(0.20), x(0.70), text(0), "S", z(0.0), z(0.15));
  // Starts at 0.15 of the depth, where the double bottom ends, so the two meet in height without
  // overlapping.
  box("Wing", csPort, true, true, x(0.25), x(0.65), text(0.5 * half), "S", z(0.15), z(0.60));
  for (int32_t i = 0; i < 2; ++i) {
    TNavoTank& tank = *Ship.TankList().AddNewTank();
    tank.SetDescription(i == 0 ? "Cylinder 1" : "Cylinder 2");
    auto& cylinder = static_cast<TNavoTankExtrusionCompartment&>(*tank.AddNewCompartment(ctExtruded));
    cylinder.SetClipShell(false);
    // In shares of the depth, cylinder 1 spans 0.40 to 0.50 and cylinder 2 0.53 to 0.67, so they
    // stay apart although their lengths overlap from 0.80 to 0.85.
    const double r = (0.05 + 0.02 * i) * depth, zc = min.Z + (0.45 + 0.15 * i) * depth;
    const double x0 = min.X + (0.75 + 0.05 * i) * length, x1 = x0 + 0.1 * length;
    TNavoTankExtrusionCurve& section = cylinder.TrvCurve();
    section.Points.clear();
    constexpr int32_t kSides = 16;
    // Nine points, 22.5 degrees apart, run from the bottom over y = r at k = 4 to the top: half of
    // a 16-sided polygon. The end points get y = 0 outright, since the cosine of a rounded quarter
    // turn is not exactly zero.
    for (int32_t k = 0; k <= kSides / 2; ++k) {
      const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / kSides;
      const double y = k == 0 || k == kSides / 2 ? 0.0 : r * std::cos(a);
      section.Add(static_cast<float>(y), static_cast<float>(zc + r * std::sin(a)));
    }
    // Each end is an upright line of two (x, z) points, as high as the section.
    cylinder.AftCurve().Points.clear();
    cylinder.AftCurve().Add(static_cast<float>(x0), static_cast<float>(zc - r));
    cylinder.AftCurve().Add(static_cast<float>(x0), static_cast<float>(zc + r));
    cylinder.FrontCurve().Points.clear();
    cylinder.FrontCurve().Add(static_cast<float>(x1), static_cast<float>(zc - r));
    cylinder.FrontCurve().Add(static_cast<float>(x1), static_cast<float>(zc + r));
    // The points were written straight into the curves, so the build flag is cleared after the
    // last one.
    cylinder.SetBuild(false);
  }
}

}  // namespace navo::test
