/*
 * Draws ballast tanks, moveable objects, hoisted cargo and cranes of one load case in a set of 2D
 * views. Draw collects the items, activates their tanks, has sections made for them and passes the
 * items to each view's DrawItems; guard objects put the borrowed tank states and device poses back
 * afterwards. DrawItems paints tanks first, then hoisted cargo, then the devices, so later layers
 * cover earlier ones. DrawToBitmap leaves its load case in two fields, where RedrawViewport finds
 * it. UpdateLoadCase is separate from drawing and gives a load case an item for each listed crane
 * it lacks.
 */
#include "loading/crane_arrangement.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "geometry/intersections.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/arrangement_guards.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/cargo/translucent_polygon.h"
#include "loading/crane.h"
#include "loading/crane_aframe.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "platform/colors.h"

namespace navo {

namespace crane_arrangement_detail {

// Points 0 to 150 at 2.4° steps reach 150 · 2.4 = 360°, so the last point falls on the first and a
// plain polyline closes the circle. Change both constants together.
constexpr int32_t kCirclePoints = 151;
constexpr double kCircleStep = 2.4;
constexpr TColor kCreaseColor = RGBColor(80, 80, 80);
constexpr TColor kReachGreen = RGBColor(0, 128, 0);

// A moveable object's tank standing in the ship through a fixed item; null for other items.
TNavoTank* MoveableTank(const TNavoLoadCaseItem& Item) {
  // The type is tested before MoveableObject() is asked for its tank, so other items never get
  // that far.
  if (Item.LoadItemType() != ltFixed || !Item.IsMoveableObject()) return nullptr;
  return Item.MoveableObject()->Tank();
}

}  // namespace crane_arrangement_detail

// ---- The view ----

TNavo2DCraneArrangementView::TNavo2DCraneArrangementView(TNavo2DCraneArrangement* Owner, TNavoViewType ViewType)
    : TNavo2DTankArrangementView(Owner, ViewType) {}

TNavo2DCraneArrangement& TNavo2DCraneArrangementView::Arrangement() const {
  // The cast holds because the constructor accepts only a TNavo2DCraneArrangement as owner.
  return static_cast<TNavo2DCraneArrangement&>(*FOwner);
}

void TNavo2DCraneArrangementView::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  using namespace crane_arrangement_detail;
  bool empty = true;
  CalculateExtents(FViewType == fvBodyplan, empty);
  if (TNavoLoadCaseList* list = Arrangement().LoadCaseList()) {
    for (int32_t i = 0; i < list->NumberOfCranes(); ++i) {
      TNavoLoadCrane* crane = list->GetCrane(i);
      // The box starts inside out, so the first point replaces both corners; if lo.X still exceeds
      // hi.X afterwards, the crane gave no points and is skipped.
      T3DCoordinate lo{1e10f, 1e10f, 1e10f}, hi{-1e10f, -1e10f, -1e10f};
      crane->Extents(lo, hi);
      if (lo.X > hi.X) continue;
      const T3DCoordinate& at = crane->AttachPoint();
      // Y is widened by the full jib length to both sides, so it covers the jib swung outboard
      // either way: an attach point at Y 8 with a jib of 20 gives at least −12 to 28.
      lo.Y = std::min(lo.Y, at.Y - crane->JibLength());
      hi.Y = std::max(hi.Y, at.Y + crane->JibLength());
      WidenBox(FMin3D, FMax3D, empty, lo, hi);
    }
    for (int32_t i = 0; i < list->NumberOfAFrames(); ++i) {
      T3DCoordinate lo{1e10f, 1e10f, 1e10f}, hi{-1e10f, -1e10f, -1e10f};
      list->GetAFrame(i)->Extents(lo, hi);
      if (lo.X <= hi.X) WidenBox(FMin3D, FMax3D, empty, lo, hi);
    }
  }
  // With nothing to show, Min and Max stay as the caller passed them.
  if (empty) return;
  for (const T3DCoordinate& corner : {FMin3D, FMax3D}) GrowExtents(Project(corner, false), Min, Max);
}

void TNavo2DCraneArrangementView::DrawItems(TNavoViewportInterface& Viewport,
                                            const std::vector<TNavoLoadCaseItem*>& LoadItems,
                                            const TNavoLoadCaseItem* ActiveCrane) {
  using namespace crane_arrangement_detail;
  TNavo2DCraneArrangement& arrangement = Arrangement();
  const bool upright = std::fabs(arrangement.HeelingAngle()) <= 0.001f && std::fabs(arrangement.TrimAngle()) <= 0.001f;
  std::vector<TNavoFilledTank> filled;
  for (TNavoLoadCaseItem* item : LoadItems) {
    if (TNavoTank* tank = MoveableTank(*item)) {
      // A moveable object's tank counts as empty: its plane lies 1 above the tank top and does not
      // cut it. A top at Z 12 gives the plane Z = 13, written as D = −13.
      filled.push_back({tank, {0.0f, 0.0f, 1.0f, -(tank->GetMax().Z + 1.0f)}, 0.0f});
    } else if (item->LoadItemType() == ltTank && item->NumberOfTanks() > 0 && item->GetTank(0) != nullptr) {
      const TNavoTankProperties properties = item->TankProperties();
      // Within 0.001 of zero heel and trim the upright fluid plane is used, otherwise the one from
      // TankProperties; the fill percentage comes from TankProperties in both cases.
      const T3DPlane plane = upright ? item->UprightTankproperties().Fluidplane : properties.Fluidplane;
      filled.push_back({item->GetTank(0), plane, properties.FillPercentage});
    }
  }
  TNavo2DTankArrangementView::Draw(Viewport, filled, true);

  if (TNavoLoadCase* lc = arrangement.ActiveLoadCase()) {
    for (int32_t i = 0; i < lc->NumberOfGeneralCargoObjects(); ++i) {
      TNavoGeneralCargoObject* object = lc->GetGeneralCargoObject(i);
      if (object->CargoState() == csHoisting) object->DrawInView(*this, Viewport, false, 0.0f);
    }
  }
  const TNavoModelOwner* owner = arrangement.Owner();
  // Text height follows the ship: a project length of 120 gives 0.9.
  Viewport.SetRealFontHeight(owner != nullptr ? owner->ProjectSettings().ProjectLength() * 0.0075f : 1.0f, 2, 9);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  for (TNavoLoadCaseItem* item : LoadItems) {
    if (!IsCraneKind(item->LoadItemType()) || item->NumberOfCranes() == 0 || item->GetCrane(0) == nullptr) continue;
    DrawDevice(Viewport, *item, *item->GetCrane(0), item == ActiveCrane);
  }
}

void TNavo2DCraneArrangementView::DrawDevice(TNavoViewportInterface& Viewport, TNavoLoadCaseItem& Item,
                                             TNavoLoadCraneBase& Device, bool Active) {
  // The device is shared by every case: posed for this item, then left as it was found,
  // running length included.
  using namespace crane_arrangement_detail;
  // Must come before the first pose change. As a local object it also covers the early returns
  // below.
  TNavoKeptPose kept(&Device);
  auto* crane = dynamic_cast<TNavoLoadCrane*>(&Device);
  if (crane != nullptr && Item.LoadItemType() == ltCrane) {
    if (FViewType != fvProfile && FViewType != fvPlan) {
      // A section shows the cranes its plane cuts in their rest pose, whatever their pose.
      T3DCoordinate lo{1e10f, 1e10f, 1e10f}, hi{-1e10f, -1e10f, -1e10f};
      crane->Surface().Extents(lo, hi);
      // Written as a negation so that a NaN bound also counts as an empty box.
      if (!(lo.X <= hi.X) || !PlaneIntersectsBox(lo, hi, Plane())) return;
    }
    crane->SetPose(Item.SlewingAngle(), Item.ToppingAngle(), Item.RunningLength());
  } else if (auto* frame = dynamic_cast<TNavoLoadAFrame*>(&Device); frame != nullptr && Item.LoadItemType() == ltAFrame) {
    // SetRotation measures from the frame's lower limit, so the item's angle is taken as that
    // offset and not as the stored rotation.
    frame->SetRotation(Item.AFrameRotationAngle());
    frame->SetExtension(Item.AFrameExtension());
    frame->SetRunningLength(Item.RunningLength());
    // The setters clear Build only when the pose really changes, so a frame already in this pose
    // keeps its mesh.
    if (!frame->Build()) frame->BuildSurface();
  } else {
    return;
  }
  // Made once the pose is set, and destroyed before kept because locals go in reverse order.
  TNavoPosedGeometry posed(Device);
  // A non-null crane here means the crane branch ran, since other combinations have returned. The
  // circles come before the mesh so that the crane is drawn over them.
  if (crane != nullptr && FViewType == fvPlan) {
    const T3DCoordinate& at = crane->AttachPoint();
    const T3DCoordinate centre{at.X, at.Y, at.Z + crane->JibAttachHeight()};
    DrawReachCircle(Viewport, centre, crane->MaxReach(), clGray, psDot, clGray, 0);
    if (Active)
      DrawReachCircle(Viewport, centre, crane->Reach(), clRed, psSolid, kReachGreen, 85);
    else
      DrawReachCircle(Viewport, centre, crane->Reach(), clGray, psSolid, clGray, 65);
  }
  DrawMesh(Viewport, Device);
  const T3DCoordinate top = Device.MastTopPosition();
  const TPoint a = Viewport.Project(Project(top, false));
  // The wire hangs straight down from the mast top: a top at Z 30 with running length 12 ends at Z
  // 18, and a negative length ends above the top.
  const TPoint b = Viewport.Project(Project({top.X, top.Y, top.Z - Device.RunningLength()}, false));
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(2);
  const TPoint wire[] = {a, b};
  Viewport.DrawingCanvas().Polyline(wire);
  Viewport.SetPenWidth(1);
}

void TNavo2DCraneArrangementView::DrawMesh(TNavoViewportInterface& Viewport, TNavoLoadCraneBase& Device) {
  using namespace crane_arrangement_detail;
  Viewport.SetPenColor(Device.Color());
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(Device.Color());
  Viewport.SetBrushStyle(bsSolid);
  const auto onScreen = [&](const TNavoPolyMeshPoint* P) { return Viewport.Project(Project(P->Coordinate(), false)); };
  TCanvas& canvas = Viewport.DrawingCanvas();
  std::vector<TPoint> face;
  // Faces are painted in list order without sorting by depth, so a later face covers an earlier
  // one. Creases follow in a loop of their own so that no face hides them.
  for (const TNavoPolyMeshFace* f : Device.Surface().FaceList()) {
    face.clear();
    for (const TNavoPolyMeshPoint* p : f->Points()) face.push_back(onScreen(p));
    if (face.size() > 2) canvas.Polygon(face);
  }
  Viewport.SetPenColor(kCreaseColor);
  for (const TNavoPolyMeshEdge* edge : Device.Surface().EdgeList()) {
    if (!edge->Crease()) continue;
    const TPoint line[] = {onScreen(edge->StartPoint()), onScreen(edge->EndPoint())};
    canvas.Polyline(line);
  }
}

void TNavo2DCraneArrangementView::DrawReachCircle(TNavoViewportInterface& Viewport, const T3DCoordinate& Centre,
                                                  float Radius, TColor Pen, TPenStyle Style, TColor Brush,
                                                  uint8_t Opacity) {
  using namespace crane_arrangement_detail;
  // Casting NaN or infinite points to screen coordinates would give no usable circle, so nothing
  // is drawn.
  if (!std::isfinite(Radius)) return;
  const bool rotate = std::fabs(FOwner->TrimAngle()) > 0.001f || std::fabs(FOwner->HeelingAngle()) > 0.001f;
  // Heel and trim move only the centre; the circle is laid out around it in view coordinates and
  // stays round.
  const T3DCoordinate c = Project(Centre, rotate);
  std::vector<TPoint> circle;
  circle.reserve(kCirclePoints);
  for (int32_t k = 0; k < kCirclePoints; ++k) {
    const double t = k * kCircleStep * kRadiansPerDegree;
    circle.push_back(Viewport.Project({static_cast<float>(c.X + Radius * std::cos(t)),
                                       static_cast<float>(c.Y + Radius * std::sin(t)), 0.0f}));
  }
  Viewport.SetPenColor(Pen);
  Viewport.SetPenStyle(Style);
  Viewport.SetPenWidth(1);
  // Opacity 0 means outline only, as used for the maximum reach. The brush is cleared afterwards
  // so that the outline is drawn without a fill.
  if (Opacity != 0) {
    Viewport.SetBrushColor(Brush);
    Viewport.SetBrushStyle(bsSolid);
    DrawTranslucentPolygon(Viewport, circle, Opacity);
  }
  Viewport.SetBrushStyle(bsClear);
  Viewport.DrawingCanvas().Polyline(circle);
}

// ---- The arrangement ----

TNavo2DCraneArrangement::TNavo2DCraneArrangement(TNavoModelOwner* Owner, TNavoLoadCaseList* List)
    : TNavo2DArrangement(Owner), FList(List) {}

void TNavo2DCraneArrangement::Clear() {
  TNavo2DArrangement::Clear();
  FActiveLoadCase = nullptr;
}

std::unique_ptr<TNavo2DArrangementView> TNavo2DCraneArrangement::CreateView(TNavoViewType ViewType) {
  return std::make_unique<TNavo2DCraneArrangementView>(this, ViewType);
}

TNavoWeightGroup* TNavo2DCraneArrangement::GetDefaultWeightGroup() {
  return FList != nullptr ? CargoTypeGroup(FList->Host(), wtCrane, 757) : nullptr;
}

// Replaces the present views by one profile, two plans and a body plan through the attach point of
// each crane; three cranes give six views. Without a list it stops after the first three.
void TNavo2DCraneArrangement::SetDefaultViews() {
  FViews.clear();
  SetInitialized(false);
  NewView(fvProfile)->SetDistance(0.0f);
  const float draft = FOwner != nullptr ? FOwner->ProjectSettings().ProjectDraft() : 0.0f;
  NewView(fvPlan)->SetDistance(draft);
  NewView(fvPlan)->SetDistance(7.5f);
  if (FList == nullptr) return;
  for (int32_t i = 0; i < FList->NumberOfCranes(); ++i)
    NewView(fvBodyplan)->SetDistance(FList->GetCrane(i)->AttachPoint().X);
}

void TNavo2DCraneArrangement::Draw(TNavoViewportInterface& Viewport, TNavoLoadCase* LoadCase,
                                   const TNavoLoadCaseItem* ActiveCrane) {
  using namespace crane_arrangement_detail;
  // Puts the previous active case back on every way out, exceptions included. It holds a reference
  // to the field and must be made before the field is overwritten.
  struct TActiveCase {
    TNavoLoadCase*& Field;
    TNavoLoadCase* Kept;
    ~TActiveCase() { Field = Kept; }
  } activeCase{FActiveLoadCase, FActiveLoadCase};
  FActiveLoadCase = LoadCase;
  // Declared before drop, so it is destroyed after it: the temporary sections are dropped first,
  // then the tank states go back.
  TNavoKeptTankStates kept(FOwner);
  bool activated = false;
  std::vector<TNavoLoadCaseItem*> items;
  for (int32_t i = 0; LoadCase != nullptr && i < LoadCase->Count(); ++i) {
    TNavoLoadCaseItem* item = LoadCase->GetItem(i);
    const TNavoLoadCaseItemType type = item->LoadItemType();
    if (IsCalculatedTankKind(type) && item->NumberOfTanks() > 0) {
      TNavoTank* tank = item->GetTank(0);
      const TNavoWeightGroup* group = tank != nullptr ? LoadCase->Host().TankWeightGroup(tank) : nullptr;
      // Only water ballast tanks are shown; a null tank or one without a weight group is passed
      // over here as well.
      if (group == nullptr || group->WeightGroupType() != pdWaterBallast) continue;
      // Activate stands on the left because || skips its right side once activated is true; the
      // other way round, only the tanks up to the first success would be activated.
      activated = kept.Activate(tank) || activated;
      items.push_back(item);
    } else if (IsCraneKind(type)) {
      items.push_back(item);
    } else if (TNavoTank* tank = MoveableTank(*item)) {
      activated = kept.Activate(tank) || activated;
      // The handler keeps a bare item pointer, so the item must outlive kept; the load case must
      // not lose items during the drawing.
      kept.SetHandler(tank, [item](const T3DCoordinate& P) { return item->PlaceObjectPoint(P); });
      items.push_back(item);
    }
  }
  // Sections are made for the active tanks: the drawing's own ones are made anew and
  // dropped again afterwards.
  if (activated) SetInitialized(false);
  // Follows the loop because the sections need the final tank states and point handlers. If no
  // tank was activated, existing sections are reused.
  if (!FInitialized) Initialize();
  struct TDropSections {
    TNavo2DCraneArrangement& Arrangement;
    bool Drop;
    ~TDropSections() {
      if (Drop) Arrangement.SetInitialized(false);
    }
  } drop{*this, activated};
  for (const auto& view : FViews)
    static_cast<TNavo2DCraneArrangementView&>(*view).DrawItems(Viewport, items, ActiveCrane);
}

TBitmap TNavo2DCraneArrangement::DrawToBitmap(int32_t Width, int32_t Height, TNavoLoadCase* LoadCase,
                                              const TNavoLoadCaseItem* ActiveCrane) {
  // Empties both fields when the bitmap is done or drawing throws, so a later redraw cannot reach
  // a load case that is gone by then.
  struct TDrawn {
    TNavo2DCraneArrangement& Arrangement;
    ~TDrawn() {
      Arrangement.FDrawnCase = nullptr;
      Arrangement.FDrawnCrane = nullptr;
    }
  } drawn{*this};
  FDrawnCase = LoadCase;
  FDrawnCrane = ActiveCrane;
  return TNavo2DArrangement::DrawToBitmap(Width, Height);
}

void TNavo2DCraneArrangement::RedrawViewport(TNavoViewportInterface& Viewport) {
  if (FDrawnCase != nullptr)
    Draw(Viewport, FDrawnCase, FDrawnCrane);
  else
    TNavo2DArrangement::RedrawViewport(Viewport);
}

// Returns true only if items were added; a null or locked case is left untouched. Only cranes are
// completed, not A-frames.
bool TNavo2DCraneArrangement::UpdateLoadCase(TNavoLoadCase* LoadCase) {
  if (LoadCase == nullptr || LoadCase->Locked()) return false;
  TNavoHeldSolveEvent held(LoadCase);
  TNavoWeightGroup* group = nullptr;
  // New items join the group of the first crane item that has one; a default group is requested
  // only if none is found.
  for (int32_t i = 0; i < LoadCase->Count() && group == nullptr; ++i)
    if (LoadCase->GetItem(i)->LoadItemType() == ltCrane) group = LoadCase->GetItem(i)->WeightGroup();
  TNavoLoadCaseList* list = LoadCase->Owner();
  if (group == nullptr && list != nullptr) {
    group = list->Host().AddDefaultWeightGroup(GetUserString(734), false);
    group->FWeightGroupCargoType = wtNormal;
  }
  LoadCase->SetSolved(false);
  bool changed = false;
  for (int32_t c = 0; list != nullptr && c < list->NumberOfCranes(); ++c) {
    TNavoLoadCrane* crane = list->GetCrane(c);
    bool has = false;
    for (int32_t i = 0; i < LoadCase->Count() && !has; ++i) {
      const TNavoLoadCaseItem* item = LoadCase->GetItem(i);
      // Cranes are matched by object, not by name or data, so two identical cranes each get an
      // item of their own.
      has = item->LoadItemType() == ltCrane && item->NumberOfCranes() > 0 && item->GetCrane(0) == crane;
    }
    if (has) continue;
    TNavoLoadCaseItem* item = LoadCase->NewItem(group);
    item->SetWeightGroup(group);
    item->SetWeight(1.0f);
    item->AddItem(crane);
    changed = true;
  }
  return changed;
}

}  // namespace navo
