// One model holding one of every record kind the model file holds: the creased box barge
// L 100 × B 20 × D 10 at 4 m in water of 1.025, with
// - tanks: ballast across the centre line (x 10..40, y -8..8, z 1.5..9), a fuel wing tank
//   on each side (x 60..80, y 5..9 / -9..-5, z 1.5..9) and a double bottom of two wing
//   halves (x 20..40, y 2..6 / -6..-2, z 0..1.5), with a sounding pipe and an overflow
//   on the ballast tank, an extrusion compartment and a deck tank wrapping an external
//   geometry; the tank arrangement cut at x 50;
// - a load case "Departure" on a wave of its own (crest at x 50, 100 long, 2 high) that
//   lists to port: light ship 4000 t from the weight list, the tanks, a deck load of
//   400 t at y 3, a crane to starboard with 50 t on its hook and one to port lifting an
//   80 t crate, a container bay at x 30 with four 20 ft boxes of 20 t on deck (its item
//   built as the container window's OK builds it), a hatch cover of a moveable object;
//   an A-frame at the stern working in a case of its own;
// - criteria of the project's first set: a freeboard judged at its own point (30, 5.5, 7),
//   an escort tug, an extra heeling moment and GM at least 0.15, the curve's areas, GZ,
//   range, angles, a damaged GM table and the draught amidships (every_kind_criteria.h),
//   and the heeling-moment criteria of every_kind_heeling.h (the case judged with the
//   wind silhouette);
// - deterministic damage settings (bulkheads at x 60 and 80, damages 20 long, 5 deep)
//   with their generated cases, the case selected;
// - probabilistic damage at ds 4, dp 3.4, dl 2.5 (GM 2) under the 2009 rules with a
//   minor damage set over x 20..40 to port, its zones and cases generated and solved at
//   the three draughts (every_kind_damage.cpp); oil outflow of the fuel tanks;
// - strength envelopes, a CFD mesh over x 20..80, a flow line, a background picture, a
//   draft mark read 2.5 / 1.5, a marker, a station, a critical point, a wind silhouette,
//   framework planes, a midship location of the user's; a margin line judged on the
//   damaged ship, a control curve along the starboard deck edge.
// Made by one function, for any test that needs every kind.
#pragma once

#include "ship/ship.h"

namespace navo {

class TNavo2DArrangementView;
class TNavo2DContainerArrangementBay;
class TNavoAdditionalHeelingMoment;
class TNavoBackgroundImageData;
class TNavoCFDMesh;
class TNavoDraftMark;
class TNavoEscortTugCriterion;
class TNavoFlowline;
class TNavoFreeboard;
class TNavoGeneralCargoObject;
class TNavoLoadCase;
class TNavoLoadCaseItem;
class TNavoProbDamageMinorDamageSet;
class TNavoTank;

namespace test {

// The parts of the model a test reads its figures from.
struct TEveryKindModel {
  TNavoLoadCase* Case = nullptr;
  TNavoFreeboard* Freeboard = nullptr;
  TNavoEscortTugCriterion* Tug = nullptr;
  TNavoAdditionalHeelingMoment* ExtraMoment = nullptr;
  TNavoTank* Ballast = nullptr;
  TNavoTank* FuelPort = nullptr;
  TNavoTank* FuelStarboard = nullptr;
  TNavoTank* Bottom = nullptr;
  TNavo2DContainerArrangementBay* Bay = nullptr;
  TNavoLoadCaseItem* Hook = nullptr;
  TNavoLoadCaseItem* CrateLift = nullptr;
  TNavoGeneralCargoObject* Crate = nullptr;
  TNavoProbDamageMinorDamageSet* MinorDamages = nullptr;
  TNavoCFDMesh* Mesh = nullptr;
  TNavoFlowline* Flow = nullptr;
  TNavoDraftMark* Mark = nullptr;
  TNavoBackgroundImageData* Picture = nullptr;
  TNavo2DArrangementView* Section = nullptr;
};

// Builds the model above into an empty Ship (not saved, marked unchanged).
TEveryKindModel BuildEveryKindModel(TNavoShip& Ship);

// The records of the model above that hold results or follow the hull's net: the
// probabilistic zones and cases with their solutions, the margin line, the control curve.
void AddStoredDamageResults(TNavoShip& Ship);

// Parts of it built in files of their own:
// - the ports Rotterdam and Hamburg, the first container loaded at the one for the other
//   (every_kind_loading.cpp).
void AddLoadingComputer(TNavoShip& Ship, TEveryKindModel& M);

}  // namespace test
}  // namespace navo
