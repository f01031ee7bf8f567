// The hull-form transformation commands: one run of the transformation dialog's
// Transform button (its own undo step, the model restored when it fails) and the command
// that holds the whole dialog under one undo step.
#include <algorithm>
#include <cmath>

#include "commands/edit/hullform_transformation.h"
#include "commands/edit/modelling_commands.h"
#include "foundation/stored_coordinates.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/undo_group.h"
#include "ship/undo_object.h"

namespace navo {

namespace {

void ShowTransformError(int32_t Number) { MessageDialog(GetUserString(Number) + "!", mtError, ButtonSet({mbOK}), 0); }

// Unlocks the noted points for a run and locks them again when it ends, also on failure.
class TTemporaryUnlock {
 public:
  explicit TTemporaryUnlock(std::vector<TNavoSubdivisionControlPoint*> Points) : FPoints(std::move(Points)) {
    for (TNavoSubdivisionControlPoint* p : FPoints) p->SetLocked(false);
  }
  ~TTemporaryUnlock() { Relock(); }
  void Relock() {
    for (TNavoSubdivisionControlPoint* p : FPoints) p->SetLocked(true);
    FPoints.clear();
  }

 private:
  std::vector<TNavoSubdivisionControlPoint*> FPoints;
};

}  // namespace

TNavoTransformOutcome TNavoModellingCommands::Hullform_Transform(TNavoHullformTransformation& Transformation,
                                                                 const TNavoHullformRequest& Request) {
  TNavoShip& ship = *Owner();
  const TNavoProjectSettings& settings = ship.ProjectSettings();
  TNavoTransformOutcome outcome;
  outcome.Result = TNavoTransformResult::TooFewPoints;
  if (!(Request.DesiredDisplacement > 0.0f) || !std::isfinite(Request.DesiredDisplacement)) {
    ShowTransformError(243);
    return outcome;
  }
  // The points of the ticked layers, each once, in creation order; the locked noted.
  std::vector<TNavoSubdivisionControlPoint*> points, locked;
  for (const TNavoSubdivisionLayer* layer : Request.Layers)
    for (const TNavoSubdivisionControlFace* face : layer->Faces())
      for (TNavosubdivisionPoint* p : face->Points()) points.push_back(static_cast<TNavoSubdivisionControlPoint*>(p));
  std::sort(points.begin(), points.end(), [](const TNavoSubdivisionControlPoint* A, const TNavoSubdivisionControlPoint* B) {
    return A->Serial() < B->Serial();
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.empty()) {
    ShowTransformError(238);
    return outcome;
  }
  for (TNavoSubdivisionControlPoint* p : points)
    if (p->Locked()) locked.push_back(p);
  if (!locked.empty() && MessageDialog(GetUserString(239) + ".\r\n" + GetUserString(87), mtWarning,
                                       ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return outcome;
  // What no run can work with is refused before anything is taken.
  const float volume = VolumeOfDisplacement(settings.ProjectUnits(), Request.DesiredDisplacement,
                                            settings.ProjectWaterRelativeDensity(), settings.ProjectAppendageCoefficient());
  const bool lackenby = Request.Type == TNavoHullformRequest::Lackenby;
  if (Request.MaxIterations < 1 || Request.MaxIterations > TNavoHullformTransformation::kMaxIterations ||
      !(settings.ProjectDraft() > 0.0f) || Transformation.Max().Z < settings.ProjectDraft() ||
      !(Transformation.MainArea() > 0.0f) ||
      (lackenby && (!(volume > 0.0f) || !std::isfinite(volume) || !std::isfinite(Request.DesiredLCB))) ||
      (!lackenby && !(std::isfinite(Request.DesiredMidshipCoefficient) && Request.DesiredMidshipCoefficient > 0.0f))) {
    MessageDialog(GetUserString(242) + "!", mtWarning, ButtonSet({mbOK}), 0);
    return outcome;
  }

  THourglass hourglass;
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(159));
  TTemporaryUnlock unlock(locked);
  TNavoTankList& tanks = ship.TankList();
  tanks.BeginUpdate();
  try {
    outcome = lackenby ? Transformation.TransformLackenby(points, volume, Request.DesiredLCB, Request.MaxIterations,
                                                          Request.Hook)
                       : Transformation.TransformMidship(points, Request.DesiredMidshipCoefficient,
                                                         Request.MaxIterations, Request.Hook);
  } catch (const TNavoRefusedValueError& refusal) {
    // A number a setter refuses mid-run is a refusal of the run, shown by this window.
    outcome.Result = TNavoTransformResult::Refused;
    outcome.Refusal = refusal.what();
  } catch (const TNavoOutsideModelSpaceError& refusal) {
    outcome.Result = TNavoTransformResult::Refused;
    outcome.Refusal = refusal.what();
  } catch (...) {
    tanks.EndUpdate();
    unlock.Relock();
    snapshot->Restore();
    throw;
  }
  tanks.EndUpdate();
  if (outcome.Succeeded()) {
    unlock.Relock();
    TNavoUndoObject::Accept(std::move(snapshot));
    tanks.SetBuild(false);
    ship.SetFileChanged(true);
    ship.Redraw();
    if (lackenby)
      MessageDialog(GetUserString(240) + " " + std::to_string(outcome.Iterations) + " " + GetUserString(241) + ".",
                    mtInformation, ButtonSet({mbOK}), 0);
    return outcome;
  }
  // The snapshot brings back the positions and the locks.
  unlock.Relock();
  snapshot->Restore();
  if (outcome.Result == TNavoTransformResult::Refused) {
    MessageDialog(outcome.Refusal, mtError, ButtonSet({mbOK}), 0);
    return outcome;
  }
  std::string text = GetUserString(242) + "!";
  if (!lackenby && outcome.Reached > 0.0f) text += "\r\n" + FormatFixed(outcome.Reached, 7, 4);
  MessageDialog(text, mtWarning, ButtonSet({mbOK}), 0);
  return outcome;
}

bool TNavoModellingCommands::Model_LackenbyTransformation() {
  TNavoShip& ship = *Owner();
  if (!ship.ProjectSettings().MainparticularsHasBeenset()) {
    ShowErrorDialog(GetUserString(96) + "!");
    return false;
  }
  // The dialog's runs take steps of their own; the group makes them one.
  TNavoUndoGroup group(Edit(), GetUserString(159));
  bool modified = false;
  const bool ok = Dialogs().HullformTransformation(ship, modified);
  if (ok) {
    group.Commit(modified);
  } else {
    group.Cancel(modified);
  }
  if (modified) ship.Draw();
  return ok;
}

}  // namespace navo
