/*
 * Lays out the 2D views of a tank arrangement on one drawing, finds the view or tank under a
 * screen point, and saves and loads the whole. Adding or deleting a view, or changing the layout
 * type or the legend, calls SetInitialized(false), which drops the views' cut sections; the next
 * Extents call then places everything again through Initialize. Placement runs from profiles to
 * plans to the grid of sections, each set against the box of what came before. Saving and loading
 * share TransferFields, and Edit uses the same pair to put back a cancelled edit.
 */
#include "tanks/sections/arrangement.h"

#include <algorithm>
#include <cmath>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "foundation/owned_list.h"
#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/polygon_tests.h"
#include "model/model_owner.h"
#include "model/model_reading.h"
#include "model/project_settings.h"
#include "tanks/sections/boolean_tank_data.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Starts a box inside out, so the first point merged in sets both corners. A box still having
// Min.X > Max.X afterwards has received nothing, which Initialize tests for.
void Seed(T3DCoordinate& Min, T3DCoordinate& Max) {
  Min = {1e10f, 1e10f, 1e10f};
  Max = {-1e10f, -1e10f, -1e10f};
}

void Shift(T3DCoordinate& P, const T3DCoordinate& T) { P = {P.X + T.X, P.Y + T.Y, P.Z + T.Z}; }

void Union(T3DCoordinate& TotalMin, T3DCoordinate& TotalMax, const T3DCoordinate& Min, const T3DCoordinate& Max) {
  TotalMin = {std::min(TotalMin.X, Min.X), std::min(TotalMin.Y, Min.Y), std::min(TotalMin.Z, Min.Z)};
  TotalMax = {std::max(TotalMax.X, Max.X), std::max(TotalMax.Y, Max.Y), std::max(TotalMax.Z, Max.Z)};
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int32_t Nint(double Value) { return static_cast<int32_t>(std::nearbyint(Value)); }

// View type, UsePlane, distance and attach point.
constexpr int32_t kViewRecordSize = 4 + 1 + 4 + 12;

}  // namespace

TNavo2DArrangement::TNavo2DArrangement(TNavoModelOwner* Owner) : FOwner(Owner) { TNavo2DArrangement::Clear(); }

TNavo2DArrangement::~TNavo2DArrangement() = default;

// Destroys the views, so pointers from GetView or NewView are dead afterwards. The values set here
// are also what LoadBinary leaves in fields that an older file does not hold.
void TNavo2DArrangement::Clear() {
  FViews.clear();
  FInitialized = false;
  FShowHull = true;
  FShowGrayscale = false;
  FHeelingAngle = FTrimAngle = 0.0f;
  FOptimizeText = true;
  FLayoutType = ltDefault;
  FBackupProfile = FBackupPlan = false;
  FShowLegend = true;
}

TNavo2DArrangementView* TNavo2DArrangement::GetView(int32_t Index) const {
  return OwnedAt(FViews, Index);
}

// Takes ownership. Invalidating comes after the push, and it clears the sections of the earlier
// views too.
void TNavo2DArrangement::AddView(std::unique_ptr<TNavo2DArrangementView> View) {
  FViews.push_back(std::move(View));
  SetInitialized(false);
}

// The view refers to this arrangement but is not in FViews; the caller owns it. Initialize relies
// on that for its temporary legend view.
std::unique_ptr<TNavo2DArrangementView> TNavo2DArrangement::CreateView(TNavoViewType ViewType) {
  return std::make_unique<TNavo2DArrangementView>(this, ViewType);
}

// The pointer stays owned by FViews and survives growth of the list, until DeleteView, Clear or a
// load destroys the view.
TNavo2DArrangementView* TNavo2DArrangement::NewView(TNavoViewType ViewType) {
  AddView(CreateView(ViewType));
  return FViews.back().get();
}

// A view that is not in the list is ignored; otherwise it is destroyed here and View must not be
// used again.
void TNavo2DArrangement::DeleteView(TNavo2DArrangementView* View) {
  const int32_t at = OwnedIndexOf(FViews, View);
  if (at < 0) return;
  FViews.erase(FViews.begin() + at);
  SetInitialized(false);
}

std::vector<TNavo2DArrangementView*> TNavo2DArrangement::AssembleViews(TNavoViewType ViewType) const {
  std::vector<TNavo2DArrangementView*> list;
  for (const auto& view : FViews)
    if (view->ViewType() == ViewType) list.push_back(view.get());
  SortViews(list);
  return list;
}

// Orders views without a plane first, then profiles and plans by falling distance and other types
// by rising distance: profiles at 2 and 5 come out as 5, 2, sections as 2, 5. The lambda answers
// whether b must stand before a; equal distances are not exchanged.
void TNavo2DArrangement::SortViews(std::vector<TNavo2DArrangementView*>& List) {
  const auto swap = [](const TNavo2DArrangementView* a, const TNavo2DArrangementView* b) {
    if (!a->UsePlane()) return false;
    if (!b->UsePlane()) return true;
    if (a->ViewType() == fvProfile || a->ViewType() == fvPlan) return b->Distance() > a->Distance();
    return b->Distance() < a->Distance();
  };
  for (size_t i = 0; i < List.size(); ++i)
    for (size_t j = i + 1; j < List.size(); ++j)
      if (swap(List[i], List[j])) std::swap(List[i], List[j]);
}

// Setting false only drops the cut sections and the flag; nothing is placed until Extents next
// runs.
void TNavo2DArrangement::SetInitialized(bool Value) {
  FInitialized = Value;
  if (!Value)
    for (const auto& view : FViews) view->ClearSections();
}

float TNavo2DArrangement::Margin() const {
  return FOwner != nullptr ? FOwner->ProjectSettings().ProjectBeam() * 0.075f : 0.0f;
}

// Free space between neighbouring views, 17.5% of the project beam: a beam of 20 gives 3.5.
// Without an owner the views touch.
float TNavo2DArrangement::Gap() const {
  return FOwner != nullptr ? FOwner->ProjectSettings().ProjectBeam() * 0.175f : 0.0f;
}

// Min and Max are shared by the two lambdas and the grid below: boxOf fills them for one view, and
// place moves that same box, so each place call needs a boxOf for its view just before it.
void TNavo2DArrangement::Initialize() {
  const double G = Gap();
  T3DCoordinate totalMin, totalMax, Min, Max;
  bool first = true;
  const auto boxOf = [&](TNavo2DArrangementView& View) {
    // The old attach point must go first, or the box would include the previous placement.
    View.SetAttachPoint({});
    Seed(Min, Max);
    View.Extents(Min, Max);
    // A view with nothing in it takes no room.
    if (Min.X > Max.X) Min = Max = {};
  };
  const auto place = [&](TNavo2DArrangementView& View, const T3DCoordinate& T) {
    View.SetAttachPoint(T);
    Shift(Min, T);
    Shift(Max, T);
    Union(totalMin, totalMax, Min, Max);
  };

  const std::vector<TNavo2DArrangementView*> profiles = AssembleViews(fvProfile);
  FBackupProfile = profiles.size() > 1;
  for (TNavo2DArrangementView* view : profiles) {
    boxOf(*view);
    // The first view stays at the origin and its box starts the total, which holds nothing usable
    // until then.
    if (first) {
      totalMin = Min;
      totalMax = Max;
      first = false;
      continue;
    }
    // Puts the top edge one gap below everything so far: with a total bottom of -1, a gap of 3.5
    // and Max.Y of 12 the shift is -16.5, and the top lands at -4.5.
    place(*view, {0.0f, static_cast<float>(totalMin.Y - G - Max.Y), 0.0f});
  }

  const std::vector<TNavo2DArrangementView*> plans = AssembleViews(fvPlan);
  FBackupPlan = plans.size() > 1;
  const bool horizontal = FLayoutType == ltHorizontal;
  // In the horizontal layout plans form a column to the right of the profiles: P is its left edge
  // and Q the attach height of the next plan, starting half a beam up.
  double P = horizontal && !first ? totalMax.X + G : 0.0;
  double Q = horizontal ? (FOwner != nullptr ? FOwner->ProjectSettings().ProjectBeam() * 0.5 : 0.0)
                        : (first ? 0.0 : totalMin.Y);
  for (TNavo2DArrangementView* view : plans) {
    boxOf(*view);
    if (first) {
      totalMin = Min;
      totalMax = Max;
      first = false;
      P = totalMax.X + G;
      continue;
    }
    if (horizontal) {
      place(*view, {static_cast<float>(P - Min.X), static_cast<float>(Q), 0.0f});
      // Steps down by this plan's own height and one gap.
      Q = Q - G - (static_cast<double>(Max.Y) - Min.Y);
    } else {
      place(*view, {0.0f, static_cast<float>(totalMin.Y - G - Max.Y), 0.0f});
    }
  }
  // Without profile or plan views the section grid starts at the origin.
  const bool noOthers = first;
  if (noOthers) totalMin = totalMax = {};

  const std::vector<TNavo2DArrangementView*> bodyplans = AssembleViews(fvBodyplan);
  std::vector<TNavo2DArrangementView*> sections = bodyplans;
  // The legend has the size of a section. It takes the first cell of the grid only when
  // there are no sections; beside them the labels of the sections and their leaders would
  // run through it, so it stands below the grid instead.
  std::unique_ptr<TNavo2DArrangementView> legend;
  if (FShowLegend && !FViews.empty()) {
    legend = CreateView(fvBodyplan);
    if (bodyplans.empty()) sections.push_back(legend.get());
  }
  // All sections are measured at the origin into one common box, so every grid cell has the size
  // of their union. The legend is measured in as well, even when it will stand below the grid.
  if (!sections.empty()) {
    Seed(Min, Max);
    for (TNavo2DArrangementView* view : sections) {
      view->SetAttachPoint({});
      view->Extents(Min, Max);
    }
    if (legend && !bodyplans.empty()) {
      legend->SetAttachPoint({});
      legend->Extents(Min, Max);
    }
    if (Min.X > Max.X) Min = Max = {};
    const double N = static_cast<double>(sections.size());
    const double w = static_cast<double>(Max.X) - Min.X, h = static_cast<double>(Max.Y) - Min.Y;
    const double totalWidth = static_cast<double>(totalMax.X) - totalMin.X;
    int32_t columns = 1;
    if (FLayoutType == ltVertical) {
      // As many columns as fit under the other views. With a total width of 110 and w + G of 30,
      // 3.67 rounds to 4, but 120 is too wide, so 3 remain.
      columns = noOthers ? Nint(std::sqrt(N)) : (w + G > 0.0 ? Nint(totalWidth / (w + G)) : 1);
      if ((w + G) * columns > totalWidth) --columns;
      columns = std::max(columns, 1);
      const double R = totalWidth - (w + G) * columns;
      // Spreads the leftover width between the columns, so the last one ends flush with the views
      // above. In the example R is 20 and E is 10, giving a column step of 40.
      const double E = R > 0.0 && columns > 1 ? R / (columns - 1) : 0.0;
      for (size_t k = 0; k < sections.size(); ++k) {
        const int32_t c = static_cast<int32_t>(k) % columns + 1, r = static_cast<int32_t>(k) / columns + 1;
        sections[k]->SetAttachPoint({static_cast<float>(totalMin.X + c * G - c * Min.X + (c - 1) * (Max.X + E)),
                                     static_cast<float>(totalMin.Y - r * G - r * Max.Y), 0.0f});
      }
    } else {
      // The other layouts put the grid to the right, with as many rows as the height of the other
      // views suggests.
      int32_t rows = noOthers ? Nint(std::sqrt(N))
                              : (h + G > 0.0 ? Nint((static_cast<double>(totalMax.Y) - totalMin.Y) / (h + G)) : 1);
      rows = std::max(rows, 1);
      columns = static_cast<int32_t>(std::ceil(N / rows));
      // A grid more than three times as wide as it is high is made nearly square: 10 sections in 1
      // row become 3 rows of 4 columns.
      if (3 * rows < columns) {
        rows = std::max(Nint(std::sqrt(N)), 1);
        columns = static_cast<int32_t>(std::ceil(N / rows));
      }
      for (size_t k = 0; k < sections.size(); ++k) {
        const int32_t c = static_cast<int32_t>(k) % columns + 1, r = static_cast<int32_t>(k) / columns;
        // Rows count from 0 here, so the first row keeps attach height 0, while the vertical
        // layout starts at 1 to stay clear of the views above.
        sections[k]->SetAttachPoint({static_cast<float>(totalMax.X + c * G - c * Min.X + (c - 1) * Max.X),
                                     static_cast<float>(-r * G - r * Max.Y), 0.0f});
      }
    }
  }
  // Min and Max must still hold the common cell box from the grid block. The legend's left edge
  // meets the leftmost section, and its top lies one gap below the lowest cell.
  if (legend && !bodyplans.empty()) {
    double left = 0.0, bottom = 0.0;
    for (size_t k = 0; k < bodyplans.size(); ++k) {
      const T3DCoordinate a = bodyplans[k]->AttachPoint();
      left = k == 0 ? a.X + Min.X : std::min(left, static_cast<double>(a.X) + Min.X);
      bottom = k == 0 ? a.Y + Min.Y : std::min(bottom, static_cast<double>(a.Y) + Min.Y);
    }
    legend->SetAttachPoint({static_cast<float>(left - Min.X), static_cast<float>(bottom - G - Max.Y), 0.0f});
  }
  // Must be set before the Extents call below, which would otherwise call Initialize again without
  // end.
  FInitialized = true;
  if (legend) {
    // Only the legend's projected corners outlive the temporary view. They are stored before
    // Extents reads them; the right corner is then widened to the drawing's right edge.
    FLegendMin = legend->Project(legend->Min(), false);
    FLegendMax = legend->Project(legend->Max(), false);
    legend.reset();
    T3DCoordinate lo, hi;
    Extents(lo, hi);
    if (FLegendMax.X < hi.X) FLegendMax.X = hi.X;
  }
}

// Lays the views out first if needed. With no views the box comes back inside out, Min above Max,
// so callers must expect that.
void TNavo2DArrangement::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  if (!FInitialized) Initialize();
  Min = {1e6f, 1e6f, 1e6f};
  Max = {-1e6f, -1e6f, -1e6f};
  for (const auto& view : FViews) view->Extents(Min, Max);
  if (FViews.empty()) return;
  if (FShowLegend) {
    Min.Y = std::min(Min.Y, FLegendMin.Y);
    Max.X = std::max(Max.X, FLegendMax.X);
  }
  Min.Y -= 1.0f;
}

// Works in screen pixels with the attach points as they are; it does not trigger a layout. The
// first view containing the point wins. Otherwise, if FindClosest is set, the one with the
// smallest edge distance is returned, ties going to the smaller centre distance.
TNavo2DArrangementView* TNavo2DArrangement::FindView(const TPoint& Pt, TNavoViewportInterface& Viewport,
                                                     bool FindClosest) const {
  TNavo2DArrangementView* closest = nullptr;
  int32_t best = 0, bestCentre = 0;
  for (const auto& view : FViews) {
    const TPoint a = Viewport.Project(view->Project(view->Min(), false));
    const TPoint b = Viewport.Project(view->Project(view->Max(), false));
    // Corners are sorted again because projection to the screen can turn an axis round.
    const int32_t left = std::min(a.X, b.X), right = std::max(a.X, b.X);
    const int32_t top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
    if (Pt.X >= left && Pt.X <= right && Pt.Y >= top && Pt.Y <= bottom) return view.get();
    const int32_t edge = std::min({std::abs(Pt.X - left), std::abs(Pt.X - right), std::abs(Pt.Y - top),
                                   std::abs(Pt.Y - bottom)});
    const int32_t centre = std::min(std::abs(Pt.X - (left + right) / 2), std::abs(Pt.Y - (top + bottom) / 2));
    if (closest == nullptr || edge < best || (edge == best && centre < bestCentre)) {
      closest = view.get();
      best = edge;
      bestCentre = centre;
    }
  }
  return FindClosest ? closest : nullptr;
}

// Picks the tank whose section under the point has the smallest area, so a tank drawn inside a
// larger one can still be selected. View and Item are either both set or both null: a click in a
// view that misses every tank returns no view.
void TNavo2DArrangement::MouseDown(TNavoViewportInterface& Viewport, int32_t X, int32_t Y,
                                   TNavo2DArrangementView*& View, TNavoTank*& Item) {
  Item = nullptr;
  TNavo2DArrangementView* under = FindView({X, Y}, Viewport, false);
  View = nullptr;
  if (under == nullptr) return;
  float smallest = 1e10f;
  for (TNavoTank* tank : ActiveTanks()) {
    TNavoSectionPolylines positive, negative;
    under->IntersectTank(*tank, positive, negative);
    for (TNavoSectionPolylines* list : {&positive, &negative})
      for (const auto& polyline : *list) {
        float area = 0.0f;
        T3DCoordinate cog;
        under->CalculateSectionProperties(*polyline, area, cog);
        std::vector<TPoint> screen;
        for (int32_t i = 0; i < polyline->NumberOfPoints(); ++i)
          screen.push_back(Viewport.Project(under->Project(polyline->Points(i), true)));
        if (PointInScreenPolygon({X, Y}, screen, static_cast<int32_t>(screen.size())) && area < smallest) {
          smallest = area;
          Item = tank;
          View = under;
        }
      }
  }
}

// Walks the owner's tanks up to the first null, so indices must be without gaps. Tanks of another
// class are skipped, and the pointers remain the owner's.
std::vector<TNavoTank*> TNavo2DArrangement::AllTanks() const {
  std::vector<TNavoTank*> tanks;
  if (FOwner == nullptr) return tanks;
  for (int32_t i = 0;; ++i) {
    TNavoModelTank* tank = FOwner->Tank(i);
    if (tank == nullptr) break;
    if (auto* real = dynamic_cast<TNavoTank*>(tank)) tanks.push_back(real);
  }
  return tanks;
}

std::vector<TNavoTank*> TNavo2DArrangement::ActiveTanks() const {
  std::vector<TNavoTank*> tanks = AllTanks();
  std::erase_if(tanks, [](const TNavoTank* t) { return !t->Active(); });
  return tanks;
}

void TNavo2DArrangement::MarkFileChanged() const {
  if (FOwner != nullptr) FOwner->SetFileChanged(true);
}

// Changes drawing only, so the layout is kept. An unchanged value returns early and does not mark
// the file as changed.
void TNavo2DArrangement::SetShowHull(bool Value) {
  if (Value == FShowHull) return;
  FShowHull = Value;
  MarkFileChanged();
}

void TNavo2DArrangement::SetShowGrayscale(bool Value) {
  if (Value == FShowGrayscale) return;
  FShowGrayscale = Value;
  MarkFileChanged();
}

void TNavo2DArrangement::SetOptimizeText(bool Value) {
  if (Value == FOptimizeText) return;
  FOptimizeText = Value;
  MarkFileChanged();
}

// The legend takes room on the drawing, so unlike the other display switches this one forces a new
// layout.
void TNavo2DArrangement::SetShowLegend(bool Value) {
  if (Value == FShowLegend) return;
  FShowLegend = Value;
  SetInitialized(false);
  MarkFileChanged();
}

void TNavo2DArrangement::SetLayoutType(TNavoArrangementLayoutType Value) {
  if (Value == FLayoutType) return;
  FLayoutType = Value;
  SetInitialized(false);
  MarkFileChanged();
}

TColor TNavo2DArrangement::SetColor(TColor Color) const { return FShowGrayscale ? ColorToGray(Color) : Color; }

// One routine serves saving, loading and walking, so the order of the calls is the order in the
// file and must not change.
void TNavo2DArrangement::TransferFields(TNavoFieldTransfer& t) {
  t.Field(FShowGrayscale);
  t.Field(FShowHull);
  t.Since(fv341, FOptimizeText);
  t.Since(fv342, [&] {
    // Versions up to 375 have no vertical layout.
    const bool vertical = t.Version() <= fv375;
    t.As<int32_t>(
        FLayoutType,
        [vertical](TNavoArrangementLayoutType V) { return vertical && V == ltVertical ? ltDefault : V; },
        [&](int32_t Stored) {
          // Only the low byte counts, so a stored 0x0101 reads as 1. The range check is skipped
          // once the buffer has failed, since the number then means nothing.
          Stored &= 0xFF;
          if (!t.Buffer().Error() && Stored > ltVertical) throw TNavoModelReadError(GetUserString(5545));
          return static_cast<TNavoArrangementLayoutType>(Stored);
        });
  });
  t.Since(fv351, FShowLegend);
  if (TankArrangement() && t.Version() <= fv322) {
    // Older tank arrangements hold this flag between the legend and the views; it must be consumed
    // on loading or the view count would be read from the wrong place.
    bool dashed = SavedDashedLines();
    t.Field(dashed);
    if (t.Loading()) LoadDashedLines(dashed);
  }
  // The views, each by its own fields.
  if (t.Walking()) {
    for (const auto& view : FViews) view->TransferFields(t);
    return;
  }
  TNavoFileBuffer& buffer = t.Buffer();
  if (t.Saving()) {
    buffer.Add(NumberOfViews());
    for (const auto& view : FViews) view->SaveBinary(buffer);
    return;
  }
  const int32_t n = LoadCount(buffer, kViewRecordSize);
  FViews.reserve(static_cast<size_t>(n));
  // NewView puts each view in the list before it is read, so a view that throws halfway is removed
  // by the Clear in LoadBinary.
  for (int32_t i = 0; i < n && !buffer.Error(); ++i) NewView()->LoadBinary(buffer);
}

// The cast is needed because TransferFields also loads; its saving path must therefore leave the
// object unchanged.
void TNavo2DArrangement::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer t(Destination, trSave, Destination.Version());
  const_cast<TNavo2DArrangement*>(this)->TransferFields(t);
}

// Clearing first matters because loading appends to FViews. If anything throws, the arrangement is
// left empty with default settings rather than half read, and the exception goes on to the caller.
void TNavo2DArrangement::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  try {
    TNavoFieldTransfer t(Source, trLoad, Source.Version());
    TransferFields(t);
    FInitialized = false;
  } catch (...) {
    Clear();
    throw;
  }
}

// Keeps a saved copy while RunEdit works on the live object, and loads it back if the edit is
// refused or throws. Restoring builds new views, so view pointers taken earlier are then invalid.
bool TNavo2DArrangement::Edit(const std::function<bool()>& RunEdit) {
  TNavoFileBuffer copy;
  copy.Add(CurrentFileVersion);
  SaveBinary(copy);
  const auto restore = [&] {
    copy.Reset();
    TNavoFileVersion version = CurrentFileVersion;
    // The version was written ahead of the fields, so it has to be read first and given to the
    // buffer before LoadBinary asks for it.
    copy.Load(version);
    copy.SetVersion(version);
    LoadBinary(copy);
  };
  bool confirmed = false;
  try {
    confirmed = RunEdit();
  } catch (...) {
    restore();
    throw;
  }
  if (!confirmed) restore();
  return confirmed;
}

void TNavo2DArrangement::Transfer(TNavoFieldTransfer& T) {
  T.Custom([&](TNavoFileBuffer& d) { SaveBinary(d); }, [&](TNavoFileBuffer& s) { LoadBinary(s); });
}

}  // namespace navo
