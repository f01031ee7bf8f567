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
  Walk.Then([&Criterion] { Criterion.Walked(); });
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
// set and its damages to the other side.
void WalkMinorDamageSets(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (const auto& set : Ship.ProbabilisticDamageStability().MinorDamages()) {
    Walk.Record([&] { return FormatUserString(7736, {set->Description()}); },
                [&](TNavoFieldTransfer& t) { set->TransferBox(t); });
    for (TNavoHydrostaticsHeel heel : {hhPort, hhStarboard})
      for (const auto& damage : set->Damages(heel)) WalkProbabilisticCase(*damage, Walk);
    if (Walk.Mirrors(1)) Walk.Then([&] { set->TradeSides(); });
  }
}

}  // namespace navo

namespace navo {

// A background picture by its field list; a mirror along an axis of its view turns its
// pixels over, so that it shows the mirrored hull as it showed the hull.
void WalkBackgroundPictures(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  for (int32_t i = 0; i < Ship.NumberofBackgroundImages(); ++i) {
    TNavoBackgroundImageData& picture = *Ship.GetBackgroundImage(i);
    Walk.Record([i] { return FormatUserString(7737, {std::to_string(i + 1)}); },
                [&](TNavoFieldTransfer& t) { picture.Transfer(t); });
    const TNavoBackgroundImageData::TNavoViewAxes axes = picture.ViewAxes();
    const bool across = axes.Across >= 0 && Walk.Mirrors(axes.Across), up = axes.Up >= 0 && Walk.Mirrors(axes.Up);
    // A picture that cannot be decoded shows nothing either way.
    Walk.Then([&picture, across, up] {
      std::string message;
      picture.TurnOver(across, up, message);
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
