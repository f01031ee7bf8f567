// The registry's kinds walked by their own field lists (model_registry.cpp lists them):
// each record is named for a refusal and handed with its field list to the walk; what
// a record builds from its numbers is made again after the change.
#include <cmath>
#include <optional>
#include <string>

#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "model/background_image_data.h"
#include "model/cfd_mesh.h"
#include "model/critical_point.h"
#include "model/draft_mark.h"
#include "model/flow_line.h"
#include "model/project_settings.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"
#include "ship/tank_list.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"
#include "tanks/sections/arrangement_view.h"
#include "tanks/sections/tank_arrangement.h"
#include "stability/model_criterion_section.h"

namespace navo {

namespace {

// A criterion and every criterion under it, each by its own field list in its own units.
void WalkCriterion(TNavoCriterionbase& Criterion, TNavoRecordWalk& Walk) {
  Walk.Record([&] { return FormatUserString(7733, {Criterion.Description()}); },
              [&](TNavoFieldTransfer& t) { Criterion.Transfer(t); }, Criterion.Units());
  for (int32_t i = 0; i < Criterion.Count(); ++i) WalkCriterion(*Criterion.Items(i), Walk);
}

void WalkCriticalPoint(TNavoCriticalPoint& Point, TNavoRecordWalk& Walk,
                       std::optional<TNavoUnitType> OwnUnits = std::nullopt) {
  Walk.Record([&] { return FormatUserString(1733, {Point.Description()}); },
              [&](TNavoFieldTransfer& t) { Point.Transfer(t); }, OwnUnits);
}

// A set's criteria and its own downflooding points, in the set's units.
void WalkCriteriaSection(TNavoCriterionSection* Section, TNavoRecordWalk& Walk) {
  if (Section == nullptr) return;
  WalkCriterion(*Section, Walk);
  for (int32_t i = 0; i < Section->NumberOfPoints(); ++i)
    WalkCriticalPoint(*Section->DownfloodingPoint(i), Walk, Section->Units());
}

// A set the project stores; one kept as its description alone has no criteria.
void WalkCriteriaSection(TNavoStoredCriterionSection* Stored, TNavoRecordWalk& Walk) {
  const auto* stored = dynamic_cast<TNavoModelCriterionSection*>(Stored);
  WalkCriteriaSection(stored != nullptr ? stored->Section() : nullptr, Walk);
}

}  // namespace

void WalkCriticalPoints(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberOfCriticalPoints(); ++i) WalkCriticalPoint(*Ship.GetCriticalPoint(i), Walk);
}

void WalkProjectWave(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  Walk.Record([] { return GetUserString(7730); },
              [&](TNavoFieldTransfer& t) { Ship.ProjectSettings().FWavesettings.Transfer(t); });
}

void WalkDraftMarks(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  for (int32_t i = 0; i < settings.NumberOfDraftMarks(); ++i) {
    TNavoDraftMark& mark = *settings.DraftMark(i);
    Walk.Record([&] { return FormatUserString(7732, {mark.Description()}); },
                [&](TNavoFieldTransfer& t) { mark.Transfer(t); });
    Walk.Then([&] { mark.SetBuild(false); });
  }
}

void WalkLoadCaseWaves(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t i = 0; i < cases.NumberOfLoadCases(); ++i) {
    TNavoLoadCase& loadCase = *cases.GetLoadCase(i);
    Walk.Record([&] { return FormatUserString(7731, {loadCase.Description()}); },
                [&](TNavoFieldTransfer& t) { loadCase.Transfer(t, false); });
    Walk.Then([&] { loadCase.SetSolved(false); });
  }
}

void WalkCriteria(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  for (int32_t i = 0; i < settings.CriteriaCount(); ++i) WalkCriteriaSection(settings.Criteria(i), Walk);
  for (auto* section : {settings.FAdditionalCriteria.get(), settings.FContainerCriteria.get(),
                        settings.FGrainCriteria.get()})
    WalkCriteriaSection(section, Walk);
  // The damaged ship's criteria and those of its intermediate stages.
  const TNavoDamageStabilityPreferences& damage = Ship.DamageStability().Preferences();
  for (TNavoCriterionSection* section : {damage.Criteria(), damage.IntermediateCriteria()})
    WalkCriteriaSection(section, Walk);
}

void WalkCFDMeshes(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberOfCFDMeshes(); ++i) {
    TNavoCFDMesh& mesh = *Ship.GetCFDMesh(i);
    Walk.Record([&] { return FormatUserString(7734, {mesh.Description()}); },
                [&](TNavoFieldTransfer& t) { mesh.Transfer(t); });
    Walk.Then([&] { mesh.Invalidate(); });
  }
}

void WalkFlowLines(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberOfFlowLines(); ++i) {
    TNavoFlowline& line = *Ship.GetFlowline(i);
    Walk.Record([i] { return FormatUserString(7735, {std::to_string(i + 1)}); },
                [&](TNavoFieldTransfer& t) { line.Transfer(t); });
    // Traced again from its start on the changed hull.
    Walk.Then([&] { line.SetBuild(false); });
  }
}

}  // namespace navo

namespace navo {

// The box of each minor damage set and the damages made in it. A mirror in y turns the
// set to the other side, where its damages are made anew when the cases are generated.
void WalkMinorDamageSets(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (const auto& set : Ship.ProbabilisticDamageStability().MinorDamages()) {
    Walk.Record([&] { return FormatUserString(7736, {set->Description()}); },
                [&](TNavoFieldTransfer& t) { set->TransferBox(t); });
    if (Walk.Mirrors(1)) {
      Walk.Then([&] { set->ClearDamageCases(); });
      continue;
    }
    for (TNavoHydrostaticsHeel heel : {hhPort, hhStarboard})
      for (const auto& damage : set->Damages(heel)) WalkProbabilisticCase(*damage, Walk);
  }
}

}  // namespace navo

namespace navo {

// A background picture lies in the plane of its view: image pixel Origin on the model
// origin, a pixel XScale by YScale model units, the view's first axis to the right and
// its second up. It follows as the place of its top left pixel and the size of a pixel;
// a mirror, which the picture cannot take, leaves it where it was along that axis.
void WalkBackgroundPictures(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberofBackgroundImages(); ++i) {
    TNavoBackgroundImageData& picture = *Ship.GetBackgroundImage(i);
    int32_t across = 0, up = 2;
    if (picture.FAssignedView == fvPlan)
      up = 1;
    else if (picture.FAssignedView == fvBodyplan)
      across = 1;
    else if (picture.FAssignedView != fvProfile)
      continue;
    float left = -picture.FOrigin.X * picture.FXScale, top = picture.FOrigin.Y * picture.FYScale;
    float xScale = picture.FXScale, yScale = picture.FYScale;
    Walk.Record([i] { return FormatUserString(7737, {std::to_string(i + 1)}); },
                [&](TNavoFieldTransfer& t) {
                  t.Number(left, static_cast<TNavoFieldKind>(fkPlaceX + across));
                  t.Number(top, static_cast<TNavoFieldKind>(fkPlaceX + up));
                  t.Number(xScale, static_cast<TNavoFieldKind>(fkLengthX + across));
                  t.Number(yScale, static_cast<TNavoFieldKind>(fkLengthX + up));
                });
    const bool keepAcross = Walk.Mirrors(across), keepUp = Walk.Mirrors(up);
    Walk.Then([&, keepAcross, keepUp] {
      if (!keepAcross && xScale > 0.0f) {
        picture.FXScale = xScale;
        picture.FOrigin.X = static_cast<int32_t>(std::lround(-left / xScale));
      }
      if (!keepUp && yScale > 0.0f) {
        picture.FYScale = yScale;
        picture.FOrigin.Y = static_cast<int32_t>(std::lround(top / yScale));
      }
    });
  }
}

}  // namespace navo

namespace navo {

// The tank arrangement's cuts: each view's distance is a place across the view.
void WalkTankArrangement(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavo2DTankArrangement& arrangement = Ship.TankList().TankArrangement();
  for (int32_t i = 0; i < arrangement.NumberOfViews(); ++i) {
    TNavo2DArrangementView& view = *arrangement.GetView(i);
    Walk.Record([] { return GetUserString(7738); }, [&](TNavoFieldTransfer& t) { view.TransferFields(t); });
    Walk.Then([&] { view.ClearSections(); });
  }
  Walk.Then([&] { arrangement.SetInitialized(false); });
}

}  // namespace navo
