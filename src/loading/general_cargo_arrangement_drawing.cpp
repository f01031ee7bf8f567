// The general-cargo arrangement drawn for a load case: the dry-cargo holds and hoppers
// filled, the containers, the cargo objects and the markers of point weights. Tanks made
// active for the drawing, their handlers and the model's changed mark are put back.
#include <algorithm>
#include <cmath>

#include "loading/arrangement_guards.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/cargo/translucent_polygon.h"
#include "loading/container_arrangement_view.h"
#include "loading/containers.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/loading_host.h"
#include "loading/moveable_objects.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "model/weight_group.h"
#include "platform/colors.h"

namespace navo {

namespace general_cargo_drawing_detail {

// The tank of a moveable object standing at a position that is not discharged.
TNavoTank* PlacedTank(const TNavoLoadCaseItem& Item) {
  // Both tests on this line must come first: the lines below dereference the moveable object and
  // its position without a null check. An object without a tank also ends in null, so callers need
  // a single test.
  if (Item.LoadItemType() != ltFixed || !Item.IsMoveableObject()) return nullptr;
  const TNavoMoveableObject* object = Item.MoveableObject();
  if (object->ObjectType() != moTank || Item.MoveableObjectPosition()->Discharged()) return nullptr;
  return object->Tank();
}

// Draw collects by this test and DrawItems marks by it, so an item gathered as a weight is also
// considered for a marker. A kind added here has to suit both.
bool IsWeightKind(TNavoLoadCaseItemType Kind) { return Kind == ltFixed || Kind == ltWeightList; }

const TNavoWeightGroup* GroupOf(TNavoLoadCaseItem& Item) { return Item.WeightGroup(); }

}  // namespace general_cargo_drawing_detail

// Gathers the case's items in two passes, holds and hoppers first and weights after them, and
// hands the list to the overload below. LoadCase supplies the items only: DrawItems takes
// containers and cargo objects from the active case, which this method does not switch.
void TNavo2DGeneralCargoArrangement::Draw(TNavoViewportInterface& Viewport, TNavoLoadCase* LoadCase) {
  using namespace general_cargo_drawing_detail;
  if (LoadCase == nullptr) return;
  // Lives until the method returns, so the tanks stay active throughout the nested Draw and get
  // their former states back afterwards.
  TNavoKeptTankStates kept(FOwner);
  bool activated = false;
  for (int32_t i = 0; i < LoadCase->Count(); ++i) {
    TNavoLoadCaseItem* item = LoadCase->GetItem(i);
    // The call stands before "|| activated" on purpose: the other way round, short-circuiting
    // would skip Activate for each tank after the first that reported a change.
    if (IsTankKind(item->LoadItemType()) && item->NumberOfTanks() > 0 && item->GetTank(0) != nullptr)
      activated = kept.Activate(item->GetTank(0)) || activated;
  }
  std::vector<TNavoLoadCaseItem*> items;
  for (int32_t i = 0; i < LoadCase->Count(); ++i) {
    TNavoLoadCaseItem* item = LoadCase->GetItem(i);
    const TNavoWeightGroup* group = GroupOf(*item);
    if (group == nullptr || !group->IncludeInLoadcases()) continue;
    const TNavoLoadCaseItemType type = item->LoadItemType();
    const bool dryCargo = group->WeightGroupType() == pdDryCargo;
    // Open tanks or overflows make an item a hopper, ruled by IncludeHoppers; without them it is a
    // hold, ruled by IncludeHolds. The branches exclude each other: an ltGrain item with an open
    // tank is refused here and does not reach the hold test.
    if (item->ContainsOpenTanks() || item->ContainsOverflows()) {
      if (dryCargo && IncludeHoppers && (IsCalculatedTankKind(type) ? type != ltGrain : type == ltHopperOpen))
        items.push_back(item);
    } else if (dryCargo && IncludeHolds && (type == ltFixedTank || type == ltGrain)) {
      items.push_back(item);
    }
  }
  for (int32_t i = 0; i < LoadCase->Count(); ++i) {
    TNavoLoadCaseItem* item = LoadCase->GetItem(i);
    if (!IsWeightKind(item->LoadItemType())) continue;
    // An object's tank has to be filled even with the weights switched off, so its item is kept.
    // Its marker is not at stake, since DrawItems tests IncludeWeights again.
    if (IncludeWeights || PlacedTank(*item) != nullptr) items.push_back(item);
  }
  // Views made before the activation do not know the newly active tanks, so they are built anew;
  // after the drawing they are dropped because those tanks are about to go inactive. The overload
  // resets only for activations of its own, hence the pair here.
  if (activated) SetInitialized(false);
  Draw(Viewport, items, true, true, true);
  if (activated) SetInitialized(false);
}

void TNavo2DGeneralCargoArrangement::Draw(TNavoViewportInterface& Viewport,
                                          const std::vector<TNavoLoadCaseItem*>& LoadCaseItems, bool ShowLevels,
                                          bool ShowEmptyLevels, bool ShowCargoObjects) {
  using namespace general_cargo_drawing_detail;
  TNavoKeptTankStates kept(FOwner);
  bool activated = false;
  for (TNavoLoadCaseItem* item : LoadCaseItems) {
    if (IsCalculatedTankKind(item->LoadItemType()) && item->NumberOfTanks() > 0 && item->GetTank(0) != nullptr) {
      if (!item->TankCalculated()) item->CalculateTankProperties();
      activated = kept.Activate(item->GetTank(0)) || activated;
    } else if (TNavoTank* tank = PlacedTank(*item)) {
      activated = kept.Activate(tank) || activated;
      // Maps the tank's points to the place this item gives the object. The lambda holds a bare
      // item pointer, so the handler must not outlive the item; kept ends that with this call.
      kept.SetHandler(tank, [item](const T3DCoordinate& P) { return item->PlaceObjectPoint(P); });
    }
  }
  if (activated) SetInitialized(false);
  if (!TNavo2DArrangement::Initialized()) Initialize();
  // Declared after kept and therefore destroyed before it: the views are marked stale first, then
  // the tanks return to their states. As a destructor it also runs when a view throws while
  // drawing.
  struct TDropSections {
    TNavo2DGeneralCargoArrangement& Arrangement;
    bool Drop;
    ~TDropSections() {
      if (Drop) Arrangement.SetInitialized(false);
    }
  } drop{*this, activated};
  // The unchecked cast relies on FViews holding views of this arrangement's own view class; a view
  // of another class in the list would be undefined behaviour.
  for (const auto& view : FViews)
    static_cast<TNavo2DGeneralCargoArrangementView&>(*view).DrawItems(Viewport, LoadCaseItems, ShowLevels,
                                                                       ShowEmptyLevels, ShowCargoObjects);
}

// ---- The view ----

void TNavo2DGeneralCargoArrangementView::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  // Turns false once something has a box. If hull, objects and containers all yield none, Min and
  // Max go back as the caller passed them.
  bool empty = true;
  CalculateExtents(FViewType == fvBodyplan, empty);
  TNavo2DGeneralCargoArrangement& arrangement = Arrangement();
  const auto widen = [&](const T3DCoordinate& Lo, const T3DCoordinate& Hi) { WidenBox(FMin3D, FMax3D, empty, Lo, Hi); };
  if (TNavoLoadCase* lc = arrangement.ActiveLoadCase()) {
    // The switch in the loop condition keeps the box in step with DrawItems: a kind that is not
    // drawn does not widen it. The container loop does the same.
    for (int32_t i = 0; arrangement.IncludeCargoObjects && i < lc->NumberOfGeneralCargoObjects(); ++i) {
      const TNavoGeneralCargoObject* object = lc->GetGeneralCargoObject(i);
      if (object->CargoState() != csLoaded) continue;
      T3DCoordinate lo, hi;
      object->Extents(lo, hi);
      widen(lo, hi);
    }
    for (int32_t i = 0; arrangement.IncludeContainers && i < lc->Containers().Count(); ++i) {
      const TNavoContainer* container = lc->Containers().GetContainer(i);
      if (!container->Loaded()) continue;
      T3DCoordinate lo, hi;
      container->Extents(lo, hi);
      widen(lo, hi);
    }
  }
  if (empty) return;
  for (const T3DCoordinate& corner : {FMin3D, FMax3D}) GrowExtents(Project(corner, false), Min, Max);
}

// Later steps paint over earlier ones: filled tanks, containers, cargo objects, weight markers and
// last the active item's marker again in a highlight colour. Moving a step changes what covers
// what.
void TNavo2DGeneralCargoArrangementView::DrawItems(TNavoViewportInterface& Viewport,
                                                   const std::vector<TNavoLoadCaseItem*>& LoadItems, bool ShowLevels,
                                                   bool ShowEmptyLevels, bool ShowCargoObjects) {
  using namespace general_cargo_drawing_detail;
  TNavo2DGeneralCargoArrangement& arrangement = Arrangement();
  std::vector<TNavoFilledTank> filled;
  for (TNavoLoadCaseItem* item : LoadItems) {
    if (IsCalculatedTankKind(item->LoadItemType()) && item->NumberOfTanks() > 0 && item->GetTank(0) != nullptr) {
      if (!item->TankCalculated()) item->CalculateTankProperties();
      const float percentage = item->UprightTankproperties().FillPercentage;
      // An empty tank is kept only if both switches are set. A tank at 50 percent is drawn
      // whatever they say.
      if (percentage <= 1e-4f && !(ShowLevels && ShowEmptyLevels)) continue;
      filled.push_back({item->GetTank(0), item->UprightTankproperties().Fluidplane, percentage});
    } else if (TNavoTank* tank = PlacedTank(*item)) {
      // A placed tank is shown full. The plane lies 100 above its highest point, so it cuts
      // nothing: a top at z = 12 gives -112 as the last term, the plane z = 112.
      filled.push_back({tank, {0.0f, 0.0f, 1.0f, -(tank->GetMax().Z + 100.0f)}, 100.0f});
    }
  }
  TNavo2DTankArrangementView::Draw(Viewport, filled, true);

  TNavoLoadCase* lc = arrangement.ActiveLoadCase();
  if (lc != nullptr && arrangement.IncludeContainers)
    for (int32_t i = 0; i < lc->Containers().Count(); ++i) {
      const TNavoContainer* container = lc->Containers().GetContainer(i);
      if (container->Loaded()) DrawContainer(*this, Viewport, *container, clSilver);
    }
  const TNavoModelOwner* owner = arrangement.Owner();
  // Text heights follow the ship: a length of 100 gives 0.75 for the cargo objects and 1.2 for the
  // markers. Without an owner the length 1 keeps them above zero.
  const float length = owner != nullptr ? owner->ProjectSettings().ProjectLength() : 1.0f;
  if (ShowCargoObjects && lc != nullptr) {
    Viewport.SetRealFontHeight(length * 0.0075f, 2, 9);
    TNavoGeneralCargoObject* active = nullptr;
    for (int32_t i = 0; arrangement.IncludeCargoObjects && i < lc->NumberOfGeneralCargoObjects(); ++i) {
      TNavoGeneralCargoObject* object = lc->GetGeneralCargoObject(i);
      if (object->CargoState() != csLoaded) continue;
      // The active object may be a cargo object or a load-case item behind an untyped pointer, so
      // it is compared by address here and in the search below, and not cast.
      if (object == arrangement.ActiveObject()) {
        active = object;
        continue;
      }
      object->DrawInView(*this, Viewport, false, arrangement.FHeightHatches);
    }
    // The selected object lies on top.
    if (active != nullptr) active->DrawInView(*this, Viewport, true, arrangement.FHeightHatches);
  }
  Viewport.SetRealFontHeight(length * 0.012f, 2, 15);
  if (arrangement.IncludeWeights)
    for (TNavoLoadCaseItem* item : LoadItems) {
      if (!IsWeightKind(item->LoadItemType())) continue;
      const TNavoWeightGroup* group = item->WeightGroup();
      // The null test comes last but still guards GetColor below. DrawWeightMarker draws nothing
      // for an item without a group.
      const bool grey = item->Locked() || item->LoadItemType() == ltWeightList || group == nullptr;
      DrawWeightMarker(Viewport, *item, grey ? clGray : group->GetColor());
    }
  const void* activeObject = arrangement.ActiveObject();
  if (activeObject == nullptr) return;
  const auto activeItem = std::find(LoadItems.begin(), LoadItems.end(), activeObject);
  if (activeItem == LoadItems.end()) return;
  if (arrangement.IncludeCargoObjects && owner != nullptr)
    DrawWeightMarker(Viewport, **activeItem, owner->Preferences().FSelectColor);
  // For an ordinary weight both tests can hold, and the yellow marker then covers the one in the
  // select colour. A moveable object without a tank keeps the select colour.
  if (arrangement.IncludeWeights && IsWeightKind((*activeItem)->LoadItemType()) && !(*activeItem)->IsMoveableObject())
    DrawWeightMarker(Viewport, **activeItem, RGBColor(255, 255, 0));
}

// With a project length of 100 the nominal size is 0.6: at 10 pixels per unit the radius is 6, at
// 2 pixels 1.2 is raised to 3, and at 40 pixels 24 is cut to 10.
int32_t TNavo2DGeneralCargoArrangementView::MarkerRadius(TNavoViewportInterface& Viewport) const {
  const float print = Viewport.Printing() ? Viewport.PrintScaleFactor() : 1.0f;
  // The viewport's scale is what one drawing unit takes on screen at this zoom.
  const TPoint a = Viewport.Project({0.0f, 0.0f, 0.0f}), b = Viewport.Project({1.0f, 0.0f, 0.0f});
  const double pixels = std::abs(b.X - a.X) > 0 ? std::abs(b.X - a.X) : 0.0;
  const double size = print * pixels * Arrangement().FixedItemSize();
  // An infinite or undefined size takes the upper limit. The cap at 1e6 below comes before the
  // conversion, because a double beyond the range of int32_t has no defined result there.
  if (!std::isfinite(size)) return 10;
  return std::clamp(static_cast<int32_t>(std::nearbyint(std::min(size, 1e6))), 3, 10);
}

void TNavo2DGeneralCargoArrangementView::DrawWeightMarker(TNavoViewportInterface& Viewport, TNavoLoadCaseItem& Item,
                                                          TColor Color) {
  using namespace general_cargo_drawing_detail;
  const TNavoWeightGroup* group = Item.WeightGroup();
  if (group == nullptr ||
      (group->FWeightGroupCargoType != wtNormal && group->FWeightGroupCargoType != wtGeneralCargo))
    return;
  // Such an object shows as a filled tank instead. A discharged one gets neither, as PlacedTank
  // refuses it.
  if (Item.IsMoveableObject() && Item.MoveableObject()->Tank() != nullptr) return;
  const T3DCoordinate cog = Item.UprightCOG();
  if (!ItemVisible(cog, cog)) return;
  TCanvas& canvas = Viewport.DrawingCanvas();
  const TPoint p = Viewport.Project(Project(cog, false));
  const int32_t s = MarkerRadius(Viewport), h = s / 2;
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(Color);
  Viewport.SetBrushStyle(bsSolid);
  canvas.Ellipse(p.X - s, p.Y - s, p.X + s, p.Y + s);
  // Ending at - h + s rather than + h keeps each arm s long for odd radii: with s = 7 and h = 3 it
  // runs from -3 to +4.
  const TPoint vertical[] = {{p.X, p.Y - h}, {p.X, p.Y - h + s}};
  const TPoint across[] = {{p.X - h, p.Y}, {p.X - h + s, p.Y}};
  canvas.Polyline(vertical);
  canvas.Polyline(across);
  if (FViewType == fvProfile) {
    const TPoint aft = Viewport.Project(Project({Item.AftBoundary(), cog.Y, cog.Z}, false));
    const TPoint fwd = Viewport.Project(Project({Item.ForwardBoundary(), cog.Y, cog.Z}, false));
    Viewport.SetPenColor(clRed);
    const TPoint extent[] = {{aft.X, aft.Y + 3}, {fwd.X, fwd.Y + 3}};
    canvas.Polyline(extent);
    for (const TPoint& end : {aft, fwd}) {
      const TPoint tick[] = {{end.X, end.Y + 3 - h}, {end.X, end.Y + 3 + h}};
      canvas.Polyline(tick);
    }
  }
  const std::string description = Item.Description();
  if (description.empty()) return;
  const TSize text = canvas.TextExtent(description);
  // The box starts just outside the circle and is a fifth wider than the text. With s = 10, the
  // centre at (200, 100) and a text of 50 by 14 it spans 212 to 272 across and 93 to 107 down.
  int32_t left = p.X + static_cast<int32_t>(std::nearbyint(1.2 * s)), top = p.Y - text.cy / 2;
  int32_t right = left + static_cast<int32_t>(std::nearbyint(1.2 * text.cx)), bottom = top + text.cy;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, Viewport.Width());
  bottom = std::min(bottom, Viewport.Height());
  Viewport.SetPenColor(Color);
  Viewport.SetBrushColor(Color);
  const TPoint box[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  DrawTranslucentPolygon(Viewport, box, 75);
  Viewport.SetFontColor(clBlack);
  // A solid brush would fill the background of the text and hide the translucent box.
  Viewport.SetBrushStyle(bsClear);
  canvas.TextOut(left, (top + bottom - text.cy) / 2, description);
}

}  // namespace navo
