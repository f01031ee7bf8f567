// The damage records of the model of every kind that hold results: the probabilistic
// zones and cases generated from the settings, each case with its solutions of the three
// draughts (the minor damages' too), solved and stored; a margin-line criterion judging the
// damaged ship against a margin-line point; and a control curve along the hull's
// starboard deck edge.
#include <memory>
#include <stdexcept>

#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "every_kind_model.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "model/critical_point.h"
#include "ship/ship_damage.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"

namespace navo::test {
namespace {

TNavoSubdivisionControlPoint* ControlPointAt(TNavoSubdivisionSurface& Surface, const T3DCoordinate& At) {
  for (int32_t i = 0; i < Surface.NumberOfControlPoints(); ++i) {
    TNavoSubdivisionControlPoint* p = Surface.GetControlPoint(i);
    const T3DCoordinate c = p->Coordinate();
    if (c.X == At.X && c.Y == At.Y && c.Z == At.Z) return p;
  }
  throw std::logic_error("the barge has no control point there");
}

// The curve along the starboard deck edge, from the stern to the bow.
void AddDeckEdgeCurve(TNavoShip& Ship) {
  TNavoSubdivisionSurface& surface = Ship.Surface();
  TNavoSubdivisionControlPoint* aft = ControlPointAt(surface, {0, -10, 10});
  TNavoSubdivisionControlPoint* forward = ControlPointAt(surface, {100, -10, 10});
  auto curve = std::make_unique<TNavoSubdivisionControlCurve>(&surface);
  curve->AddPoint(aft);
  curve->AddPoint(forward);
  if (TNavoSubdivisionEdge* edge = surface.EdgeExists(aft, forward)) edge->SetCurve(curve.get());
  surface.AddControlCurve(std::move(curve));
}

// The margin line 76 mm below the deck at the side, judged on the damaged ship.
void AddMarginLine(TNavoShip& Ship) {
  TNavoCriticalPoint* margin = Ship.AddCriticalPoint();
  margin->FPointType = ctMarginline;
  margin->FPoint = MakePoint(50, 10, 9.924f);
  margin->FSymmetric = true;
  margin->FDescription = "Margin line";
  auto line = std::make_unique<TNavoMarginLine>(nullptr);
  line->SetDescription("Margin line");
  Ship.DamageStability().Preferences().Criteria()->Add(std::move(line));
}

// Zones and cases from the settings, every case solved at the three draughts.
void SolveProbabilisticCases(TNavoShip& Ship) {
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  if (!prob.BuildDamageCases().Generated()) throw std::logic_error("no probabilistic cases were generated");
  const TNavoProbSolveOutcome outcome = SolveDamageCases(prob, hhAuto, dsAllDrafts, {}, {2, false});
  if (outcome.Status != TNavoProbSolveOutcome::psDone || !outcome.Unsolved.empty())
    throw std::logic_error("the probabilistic cases were not all solved: " + outcome.Message());
}

}  // namespace

void AddStoredDamageResults(TNavoShip& Ship) {
  AddDeckEdgeCurve(Ship);
  AddMarginLine(Ship);
  SolveProbabilisticCases(Ship);
}

}  // namespace navo::test
