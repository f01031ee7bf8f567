// The container arrangement as a stowage plan: its view class, the default set of views,
// the highlighted slots, and the picking of slots and containers under a screen point.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry/formatting.h"
#include "geometry/intersections.h"
#include "geometry/sorting.h"
#include "geometry/units.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "loading/container_arrangement_view.h"
#include "loading/containers_arrangement.h"
#include "tanks/sections/boolean_tank_data.h"
#include "tanks/sections/tank_arrangement.h"
#include "tanks/tank.h"

namespace navo {

namespace container_views_detail {

constexpr TColor kEmptySlotColor = RGBColor(200, 200, 200);
constexpr TColor kActiveSlotColor = RGBColor(255, 255, 0);
// The pitch of a container side's corrugation: one foot.
constexpr double kCorrugationPitch = static_cast<double>(kFootInMetres);

// The first empty slot of Bay, not yet in Taken, in the row of Like's location and row
// number and at Like's tier: where a long box continues into a neighbouring bay.
TNavo2DContainerArrangementSlot* MatchingSlot(const TNavo2DContainerArrangementBay* Bay,
                                              const TNavo2DContainerArrangementSlot& Like,
                                              const TNavoContainerSlots& Taken) {
  if (Bay == nullptr) return nullptr;
  const TNavo2DContainerArrangementRow& likeRow = *Like.Owner();
  const TNavoContainerRows& rows = likeRow.Location() == crHold ? Bay->RowsHold() : Bay->RowsDeck();
  for (const auto& row : rows) {
    if (row->RowIndex() != likeRow.RowIndex()) continue;
    for (int32_t i = 0; i < row->Count(); ++i) {
      TNavo2DContainerArrangementSlot* slot = row->GetSlot(i);
      if (slot->TierIndex() == Like.TierIndex() && slot->Count() == 0 &&
          std::find(Taken.begin(), Taken.end(), slot) == Taken.end())
        return slot;
    }
  }
  return nullptr;
}

// The screen box of the drawing-plane corners A and B.
TRect ScreenBox(TNavoViewportInterface& Viewport, const T3DCoordinate& A, const T3DCoordinate& B) {
  const TPoint p = Viewport.Project(A), q = Viewport.Project(B);
  return {std::min(p.X, q.X), std::min(p.Y, q.Y), std::max(p.X, q.X), std::max(p.Y, q.Y)};
}

// Writes Lines one under the other, each centred on X, the first with its top at Top, when
// all of them lie inside Box a pixel off its outline and the font is no smaller than a
// window's text; else nothing: a label a container's box cannot hold would run into its
// neighbours', one smaller cannot be read, and both are left to a closer view.
void WriteInBox(TCanvas& Canvas, const TRect& Box, int32_t X, int32_t Top, std::initializer_list<std::string> Lines) {
  if (Canvas.Font.Size() < kSmallestLabelPoints) return;
  std::vector<TRect> places;
  for (int32_t y = Top; const std::string& line : Lines) {
    const TSize size = Canvas.TextExtent(line);
    const TRect place{X - size.cx / 2, y, X - size.cx / 2 + size.cx, y + size.cy};
    if (place.Left <= Box.Left || place.Right >= Box.Right || place.Top <= Box.Top || place.Bottom >= Box.Bottom) return;
    places.push_back(place);
    y += size.cy;
  }
  for (size_t i = 0; const std::string& line : Lines) {
    Canvas.TextOut(places[i].Left, places[i].Top, line);
    ++i;
  }
}

}  // namespace container_views_detail

// ---- Containers in any view ----

int32_t CorrugationPanels(double Width, int32_t ScreenWidth) {
  using namespace container_views_detail;
  const double panels = std::fabs(Width) / kCorrugationPitch;
  const int32_t most = std::max(ScreenWidth, 0) + 1;
  auto n = panels < most ? static_cast<int32_t>(std::nearbyint(panels)) : most;
  if (n % 2 == 0) ++n;
  // Kept odd within the limit: a limit reached from above steps down.
  if (n > most) n -= 2;
  return std::max(n, 1);
}

TColor CorrugationColor(TColor Color) {
  const auto dim = [](int32_t C) { return static_cast<int32_t>(std::nearbyint(C * 0.8)); };
  return RGBColor(dim(RedOf(Color)), dim(GreenOf(Color)), dim(BlueOf(Color)));
}

void DrawContainer(const TNavo2DArrangementView& View, TNavoViewportInterface& Viewport,
                   const TNavoContainer& Container, TColor Color) {
  T3DCoordinate min, max;
  Container.Extents(min, max);
  if (!View.ItemVisible(min, max)) return;
  const TNavo2DArrangement* arrangement = View.Owner();
  const auto filter = [&](TColor C) { return arrangement != nullptr ? arrangement->SetColor(C) : C; };
  T3DCoordinate a{}, b{};
  for (int32_t corner = 0; corner < 8; ++corner) {
    const T3DCoordinate p = View.Project(
        {(corner & 1) ? max.X : min.X, (corner & 2) ? max.Y : min.Y, (corner & 4) ? max.Z : min.Z}, false);
    a = corner == 0 ? p : T3DCoordinate{std::min(a.X, p.X), std::min(a.Y, p.Y), 0.0f};
    b = corner == 0 ? p : T3DCoordinate{std::max(b.X, p.X), std::max(b.Y, p.Y), 0.0f};
  }
  const auto rectangle = [&](double X1, double Y1, double X2, double Y2) {
    const auto at = [&](double X, double Y) {
      return Viewport.Project({static_cast<float>(X), static_cast<float>(Y), 0.0f});
    };
    const TPoint points[4] = {at(X1, Y1), at(X2, Y1), at(X2, Y2), at(X1, Y2)};
    Viewport.DrawingCanvas().Polygon(points);
  };
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(filter(Color));
  Viewport.SetBrushStyle(bsSolid);
  rectangle(a.X, a.Y, b.X, b.Y);
  const double w = static_cast<double>(b.X) - a.X;
  const int32_t n = CorrugationPanels(w, std::abs(Viewport.Project(b).X - Viewport.Project(a).X));
  const double e = w / n;
  Viewport.SetPenStyle(psClear);
  Viewport.SetBrushColor(filter(CorrugationColor(Color)));
  for (int32_t i = 1; i + 1 < n; i += 2) rectangle(a.X + i * e, a.Y + e, a.X + (i + 1) * e, b.Y - e);
  Viewport.SetPenStyle(psSolid);
  const std::string description = Container.Description();
  if (description.empty()) return;
  const TNavoModelOwner* owner = arrangement != nullptr ? arrangement->Owner() : nullptr;
  Viewport.SetRealFontHeight(owner != nullptr ? owner->ProjectSettings().ProjectLength() * 0.008f : 1.0f, 2, 9);
  Viewport.SetFontColor(filter(clBlack));
  Viewport.SetBrushStyle(bsClear);
  TCanvas& canvas = Viewport.DrawingCanvas();
  const TPoint centre =
      Viewport.Project(View.Project({(min.X + max.X) * 0.5f, (min.Y + max.Y) * 0.5f, (min.Z + max.Z) * 0.5f}, false));
  container_views_detail::WriteInBox(canvas, container_views_detail::ScreenBox(Viewport, a, b), centre.X,
                                     centre.Y - canvas.TextHeight(description), {description});
}

// ---- The view ----

TNavo2DContainerArrangementView::TNavo2DContainerArrangementView(TNavo2DContainerArrangement* Owner,
                                                                 TNavoViewType ViewType)
    : TNavo2DArrangementView(Owner, ViewType) {}

TNavo2DContainerArrangement& TNavo2DContainerArrangementView::Arrangement() const {
  return static_cast<TNavo2DContainerArrangement&>(*FOwner);
}

void TNavo2DContainerArrangementView::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  bool empty = true;
  CalculateExtents(FViewType == fvBodyplan, empty);
  // A plan without a hull still shows its bays.
  for (int32_t i = 0; i < Arrangement().NumberOfBays(); ++i) {
    T3DCoordinate lo, hi;
    Arrangement().GetBay(i)->Extents(lo, hi);
    if (empty) {
      FMin3D = lo;
      FMax3D = hi;
      empty = false;
      continue;
    }
    WidenContainerBox(FMin3D, FMax3D, lo);
    WidenContainerBox(FMin3D, FMax3D, hi);
  }
  if (empty) return;
  for (const T3DCoordinate& corner : {FMin3D, FMax3D}) WidenContainerBox(Min, Max, Project(corner, false));
}

void TNavo2DContainerArrangementView::Draw(TNavoViewportInterface& Viewport) {
  DrawOutline(Viewport);
  TNavo2DContainerArrangement& arrangement = Arrangement();
  const TNavoModelOwner* owner = arrangement.Owner();
  // The tanks, each in the empty colour, under the slots.
  const std::vector<TNavoTank*> tanks = arrangement.AllTanks();
  BuildTankSections(tanks);
  const TColor emptyTank = owner != nullptr ? owner->Preferences().FArrangementEmptyTankColor : clWhite;
  for (int32_t i = 0; i < NumberOfTankSections(); ++i)
    if (TankSection(i).Tank()->Active()) TankSection(i).Draw(Viewport, emptyTank);

  const T3DPlane plane = Plane();
  for (const TNavo2DContainerArrangementSlot* slot : arrangement.AssembleSlots()) {
    if (!slot->IntersectsPlane(plane)) continue;
    T3DCoordinate min, max;
    if (slot->Count() == 0) {
      slot->Extents(min, max);
      DrawBox(Viewport, min, max, container_views_detail::kEmptySlotColor, *slot, nullptr);
      continue;
    }
    for (const TNavoContainer* container : slot->FContainers) {
      container->Extents(min, max);
      DrawBox(Viewport, min, max, container->Color(), *slot, container);
    }
  }
  DrawLabel(Viewport);
}

void TNavo2DContainerArrangementView::DrawBox(TNavoViewportInterface& Viewport, const T3DCoordinate& Min,
                                              const T3DCoordinate& Max, TColor Color,
                                              const TNavo2DContainerArrangementSlot& Slot,
                                              const TNavoContainer* Container) {
  using namespace container_views_detail;
  TNavo2DContainerArrangement& arrangement = Arrangement();
  T3DCoordinate a{}, b{};
  for (int32_t corner = 0; corner < 8; ++corner) {
    const T3DCoordinate p =
        Project({(corner & 1) ? Max.X : Min.X, (corner & 2) ? Max.Y : Min.Y, (corner & 4) ? Max.Z : Min.Z}, false);
    if (corner == 0) {
      a = b = p;
      continue;
    }
    a = {std::min(a.X, p.X), std::min(a.Y, p.Y), 0.0f};
    b = {std::max(b.X, p.X), std::max(b.Y, p.Y), 0.0f};
  }
  const auto rectangle = [&](float X1, float Y1, float X2, float Y2) {
    const TPoint points[4] = {Viewport.Project({X1, Y1, 0.0f}), Viewport.Project({X2, Y1, 0.0f}),
                              Viewport.Project({X2, Y2, 0.0f}), Viewport.Project({X1, Y2, 0.0f})};
    Viewport.DrawingCanvas().Polygon(points);
  };
  const bool active = arrangement.IsActiveSlot(&Slot);
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(active ? kActiveSlotColor : arrangement.SetColor(Color));
  Viewport.SetBrushStyle(bsSolid);
  rectangle(a.X, a.Y, b.X, b.Y);
  if (Slot.Count() > 0 && !active) {
    const double w = static_cast<double>(b.X) - a.X;
    const int32_t n = CorrugationPanels(w, std::abs(Viewport.Project(b).X - Viewport.Project(a).X));
    const double s = w / n;
    Viewport.SetPenStyle(psClear);
    Viewport.SetBrushColor(arrangement.SetColor(CorrugationColor(Color)));
    for (int32_t i = 1; i + 1 < n; i += 2)
      rectangle(static_cast<float>(a.X + i * s), static_cast<float>(a.Y + s), static_cast<float>(a.X + (i + 1) * s),
                static_cast<float>(b.Y - s));
    Viewport.SetPenStyle(psSolid);
  }
  // The label names the container whose box this is: the slot's other containers stand
  // elsewhere and are labelled on their own boxes.
  if (Container == nullptr) return;
  const std::string position = Container->Description();
  if (position.empty()) return;
  const TNavoModelOwner* owner = arrangement.Owner();
  const float length = owner != nullptr ? owner->ProjectSettings().ProjectLength() : 0.0f;
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetRealFontHeight(length * 0.008f, 2, 9);
  Viewport.SetFontColor(arrangement.SetColor(clBlack));
  Viewport.SetBrushStyle(bsClear);
  const TPoint centre =
      Viewport.Project(Project({(Min.X + Max.X) * 0.5f, (Min.Y + Max.Y) * 0.5f, (Min.Z + Max.Z) * 0.5f}, false));
  std::string weight;
  FormatValue(2, weight, Container->Weight());
  WriteInBox(canvas, ScreenBox(Viewport, a, b), centre.X, centre.Y - canvas.TextHeight(position), {position, weight});
}

// ---- The arrangement's views ----

bool TNavo2DContainerArrangementSlot::IntersectsPlane(const T3DPlane& Plane) const {
  T3DCoordinate min, max;
  Extents(min, max);
  return PlaneIntersectsBox(min, max, Plane);
}

std::unique_ptr<TNavo2DArrangementView> TNavo2DContainerArrangement::CreateView(TNavoViewType ViewType) {
  return std::make_unique<TNavo2DContainerArrangementView>(this, ViewType);
}

void TNavo2DContainerArrangement::SetDefaultViews() {
  using namespace container_views_detail;
  const auto dropViews = [this](TNavoViewType Type) {
    for (int32_t i = NumberOfViews() - 1; i >= 0; --i)
      if (GetView(i)->ViewType() == Type) DeleteView(GetView(i));
  };
  dropViews(fvProfile);
  NewView(fvProfile)->SetDistance(0.2f);
  dropViews(fvBodyplan);
  for (const auto& bay : FBays) {
    const float middle = (bay->FAftLocationHold + bay->FAftLocationDeck + bay->FLength) / 2.0f;
    NewView(fvBodyplan)->SetDistance(RoundedDistance(middle + 0.1f, middle - 0.1f));
  }
  dropViews(fvPlan);
  const TNavoContainerSlots slots = AssembleSlots();
  std::vector<double> levels;
  for (const TNavo2DContainerArrangementSlot* slot : slots) {
    T3DCoordinate min, max;
    slot->Extents(min, max);
    levels.push_back(max.Z);
    levels.push_back(min.Z);
  }
  levels = SortedDistinct(std::move(levels));
  std::vector<double> heights;
  for (size_t i = 1; i < levels.size(); ++i) {
    const float h = RoundedDistance(static_cast<float>(levels[i - 1]), static_cast<float>(levels[i]));
    // A height in the gap between stacked slots cuts nothing and gets no plan.
    const T3DPlane plane{0.0f, 0.0f, 1.0f, -h};
    if (std::any_of(slots.begin(), slots.end(),
                    [&](const TNavo2DContainerArrangementSlot* s) { return s->IntersectsPlane(plane); }))
      heights.push_back(h);
  }
  for (const double h : SortedDistinct(std::move(heights))) NewView(fvPlan)->SetDistance(static_cast<float>(h));
}

bool TNavo2DContainerArrangement::IsActiveSlot(const TNavo2DContainerArrangementSlot* Slot) const {
  return std::find(FActiveSlots.begin(), FActiveSlots.end(), Slot) != FActiveSlots.end();
}

bool TNavo2DContainerArrangement::SetActiveSlots(const TNavoContainerSlots& Slots) {
  if (Slots.empty()) {
    if (FActiveSlots.empty()) return false;
    FActiveSlots.clear();
    return true;
  }
  const bool same = Slots.size() == FActiveSlots.size() &&
                    std::all_of(Slots.begin(), Slots.end(), [this](const auto* s) { return IsActiveSlot(s); });
  if (same) return false;
  FActiveSlots = Slots;
  return true;
}

namespace container_views_detail {

// The view of Arrangement under the screen point; null when there is none.
const TNavo2DContainerArrangementView* ViewUnder(const TNavo2DContainerArrangement& Arrangement,
                                                 TNavoViewportInterface& Viewport, int32_t X, int32_t Y) {
  return dynamic_cast<const TNavo2DContainerArrangementView*>(Arrangement.FindView({X, Y}, Viewport, false));
}

bool SlotUnder(const TNavo2DContainerArrangementView& View, TNavoViewportInterface& Viewport,
               const TNavo2DContainerArrangementSlot& Slot, int32_t X, int32_t Y) {
  if (!Slot.IntersectsPlane(View.Plane())) return false;
  T3DCoordinate min, max;
  Slot.Extents(min, max);
  const TRect r = View.ScreenRect(Viewport, min, max);
  return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}

}  // namespace container_views_detail

bool TNavo2DContainerArrangement::FindSlots(TNavoViewportInterface& Viewport, int32_t X, int32_t Y,
                                            TNavoContainerSlots& Dest, const TNavoContainer& Container) const {
  using namespace container_views_detail;
  Dest.clear();
  const TNavo2DContainerArrangementView* view = ViewUnder(*this, Viewport, X, Y);
  if (view == nullptr) return false;
  const TNavoContainerSlots slots = AssembleSlots();
  const auto under = std::find_if(slots.begin(), slots.end(), [&](const TNavo2DContainerArrangementSlot* s) {
    return s->Count() == 0 && SlotUnder(*view, Viewport, *s, X, Y);
  });
  if (under == slots.end()) return false;
  const TNavo2DContainerArrangementSlot& first = **under;
  Dest.push_back(*under);
  const int32_t bay = IndexOfBay(first.Owner()->Owner());
  // Neighbours are sought next to the first slot only, so at most three slots are taken.
  while (!Container.FitsInSlots(Dest)) {
    bool before = true;
    TNavo2DContainerArrangementSlot* next = MatchingSlot(GetBay(bay - 1), first, Dest);
    if (next == nullptr) {
      before = false;
      next = MatchingSlot(GetBay(bay + 1), first, Dest);
    }
    if (next == nullptr) {
      Dest.clear();
      break;
    }
    T3DCoordinate min, max, nextMin, nextMax;
    TNavoContainer::SlotsExtents(Dest, min, max);
    next->Extents(nextMin, nextMax);
    if (before)
      max.X = nextMin.X;
    else
      min.X = nextMax.X;
    if (Container.FitsInBox(min, max)) break;
    Dest.push_back(next);
  }
  return !Dest.empty();
}

bool TNavo2DContainerArrangement::FindContainer(TNavoViewportInterface& Viewport, int32_t X, int32_t Y,
                                                TNavoContainer*& Container) const {
  using namespace container_views_detail;
  Container = nullptr;
  const TNavo2DContainerArrangementView* view = ViewUnder(*this, Viewport, X, Y);
  if (view == nullptr) return false;
  for (const TNavo2DContainerArrangementSlot* slot : AssembleSlots())
    if (slot->Count() > 0 && SlotUnder(*view, Viewport, *slot, X, Y)) {
      Container = slot->GetContainer(0);
      return true;
    }
  return false;
}

}  // namespace navo
