// A load-case item drawn into a 3D viewport: tanks with their content, hoppers filled to
// the waterline, cranes and A-frames in the item's pose, moveable tanks where they stand,
// and labels. Whatever the drawing lends to a shared tank or device is taken back when
// it ends, also on failure.
#include <cmath>
#include <string>

#include "geometry/formatting.h"
#include "geometry/viewport_interface.h"
#include "graph/cog_label.h"
#include "graph/text_optimizer.h"
#include "loading/crane_device.h"
#include "loading/drawing_hooks.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/load_crane.h"
#include "loading/moveable_objects.h"
#include "model/weight_group.h"
#include "platform/colors.h"
#include "platform/number_format.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Drawn content below z = −Depth: none.
T3DPlane NoContentPlane(float Depth) { return T3DPlane{0.0f, 0.0f, 1.0f, Depth}; }

// In a shaded view a label shows only where its point is not hidden by what was drawn.
bool LabelVisible(TNavoViewportInterface& Viewport, const T3DCoordinate& P) {
  return Viewport.ViewportMode() == vmWireFrame || Viewport.ZBuffer().PointVisible(P);
}

}  // namespace

std::string FixedItemLabel(const std::string& Description, float Weight) {
  return Description + "(" + FormatFixed(Weight, 7, DecimalsForValue(Weight)) + " tons.)";
}

void TNavoLoadCaseItem::Draw(TNavoViewportInterface& Viewport, TNavoTextOptimizer* Labels) {
  if (FOwner == nullptr || FOwner->Owner() == nullptr) return;
  TNavoLoadCase& lc = *FOwner;
  TNavoLoadingHost& host = lc.Host();
  const TNavoLoadCaseListDisplay& display = lc.Owner()->Display();
  const bool floating = lc.Solved() && lc.EquilibriumFound();
  const TOnModelRequestTransformation place = [&lc](const T3DCoordinate& P) { return lc.TransformPoint(P); };
  const bool wireframe = Viewport.ViewportMode() == vmWireFrame;

  if (IsCalculatedTankKind(FLoadItemType)) {
    if (!display.ShowTanks() || NumberOfTanks() == 0) return;
    if (Error()) return;
    const TNavoTankProperties properties = TankProperties();
    const bool filled = properties.FillPercentage > 0.001f;
    for (TNavoTank* tank : FTanks) {
      if (tank == nullptr) continue;
      TNavoScopedValue<TOnModelRequestTransformation> hook(tank->OnRequestTransformation,
                                                           floating ? place : nullptr);
      if (wireframe) {
        tank->Draw(Viewport, false, false, Labels);
      } else if (filled) {
        tank->Draw(Viewport, properties.Fluidplane);
      } else {
        const TNavoWeightGroup* group = host.TankWeightGroup(tank);
        if (display.ShowEmptyTanks() || (group != nullptr && group->WeightGroupType() == pdDryCargo))
          tank->Draw(Viewport, NoContentPlane(1000.0f));
      }
      if (display.ShowTankLabels() && filled) {
        const T3DCoordinate cog = CentreOfGravity();
        if (LabelVisible(Viewport, cog)) DrawCOGLabel(Viewport, cog, tank->GetPreferredDescription(), clBlue, 2, Labels);
      }
    }
    return;
  }
  if (IsCraneKind(FLoadItemType)) {
    if (FDevice == nullptr) return;
    // The device is every case's: drawn in this item's pose, then left as it was found.
    TNavoKeptPose kept(FDevice);
    PoseDevice(FCraneProperties.SlewingAngle, FCraneProperties.ToppingAngle, FCraneProperties.RunningLength);
    if (FLoadItemType == ltAFrame && !FDevice->Surface().Build()) FDevice->BuildSurface();
    TOnRequestTransformation moved;
    if (floating) moved = [&lc](T3DCoordinate P, T3DCoordinate& Result) { Result = lc.TransformPoint(P); };
    TNavoScopedValue<TOnRequestTransformation> hook(FDevice->AdditionalTransformation, std::move(moved));
    FDevice->Draw(Viewport);
    return;
  }
  if (FLoadItemType == ltHopperOpen) {
    if (NumberOfTanks() != 1 || FTanks.front() == nullptr) return;
    TNavoTank* tank = FTanks.front();
    TNavoScopedValue<TOnModelRequestTransformation> hook(tank->OnRequestTransformation,
                                                         floating ? place : nullptr);
    tank->Draw(Viewport, floating ? lc.Solution().WaterlinePlane : NoContentPlane(1000000.0f));
    return;
  }
  if (FObject != nullptr) {
    TNavoTank* tank = FObject->ObjectType() == moTank ? FObject->Tank() : nullptr;
    if (tank == nullptr || FObjectPosition == nullptr || FObjectPosition->Discharged()) return;
    // Showing the tank activates it, which marks the model changed: both are put back.
    TNavoKeptChangedMark changed(host);
    TNavoScopedValue<TOnModelRequestTransformation> hook(
        tank->OnRequestTransformation, [this](const T3DCoordinate& P) { return TransformObjectPoint(P); });
    struct TKeptActive {
      TNavoTank& Tank;
      bool Active;
      ~TKeptActive() { Tank.SetActive(Active); }
    } active{*tank, tank->Active()};
    tank->SetActive(true);
    tank->Draw(Viewport, NoContentPlane(-(tank->GetMax().Z + 1.0f)));
    return;
  }
  if (!display.ShowFixedLabels()) return;
  const T3DCoordinate cog = CentreOfGravity();
  if (!LabelVisible(Viewport, cog)) return;
  const float weight = Weight();
  const TColor color = std::fabs(weight) < 1e-4f ? RGBColor(75, 75, 75) : clRed;
  DrawCOGLabel(Viewport, cog, FixedItemLabel(Description(), weight), color, 2, Labels);
}

}  // namespace navo
