#include "tanks/sections/tank_arrangement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "graph/text_optimizer.h"
#include "model/model_owner.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "tanks/sections/boolean_tank_data.h"
#include "tanks/tank.h"

namespace navo {

namespace {

float Along(const T3DCoordinate& P, int32_t Axis) { return Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z; }

// Each 8-bit channel c becomes (c + 705) div 4: the pale tint of an empty part.
TColor LightColor(TColor Color) {
  TColor result = 0;
  for (int shift = 0; shift < 24; shift += 8) result |= ((((Color >> shift) & 0xFF) + 705) / 4) << shift;
  return result;
}

void SortUnique(std::vector<float>& Values) {
  std::sort(Values.begin(), Values.end());
  std::vector<float> kept;
  for (const float v : Values)
    if (kept.empty() || std::fabs(static_cast<double>(v) - kept.back()) > 1e-5) kept.push_back(v);
  Values = std::move(kept);
}

}  // namespace

float RoundedDistance(float A, float B) {
  const double g = std::max(std::fabs(static_cast<double>(A) - B), 1e-6);
  double step = std::pow(10.0, std::nearbyint(std::log(g) / 2.30258 - 1.0));
  while (g / step < 5.0) step *= 0.5;
  while (g / step > 50.0) step *= 2.0;
  step = std::max(step, g / 1000.0);
  return static_cast<float>(std::nearbyint((static_cast<double>(A) + B) * 0.5 / step) * step);
}

void TNavo2DTankArrangementView::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  bool empty = true;
  CalculateExtents(FViewType == fvBodyplan, empty);
  if (FOwner != nullptr)
    for (TNavoTank* tank : FOwner->ActiveTanks()) {
      if (tank->NumberOfCompartments() == 0) continue;
      const T3DCoordinate lo = tank->GetMin(), hi = tank->GetMax();
      if (empty) {
        FMin3D = lo;
        FMax3D = hi;
        empty = false;
        continue;
      }
      FMin3D = {std::min(FMin3D.X, lo.X), std::min(FMin3D.Y, lo.Y), std::min(FMin3D.Z, lo.Z)};
      FMax3D = {std::max(FMax3D.X, hi.X), std::max(FMax3D.Y, hi.Y), std::max(FMax3D.Z, hi.Z)};
    }
  if (empty) return;
  for (const T3DCoordinate& corner : {FMin3D, FMax3D}) {
    const T3DCoordinate p = Project(corner, false);
    Min = {std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z)};
    Max = {std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z)};
  }
}

void TNavo2DTankArrangement::Clear() {
  TNavo2DArrangement::Clear();
  FShowDashedLines = true;
}

std::unique_ptr<TNavo2DArrangementView> TNavo2DTankArrangement::CreateView(TNavoViewType ViewType) {
  return std::make_unique<TNavo2DTankArrangementView>(this, ViewType);
}

void TNavo2DTankArrangement::SetShowDashedLines(bool Value) {
  if (Value == FShowDashedLines) return;
  FShowDashedLines = Value;
  MarkFileChanged();
}

std::vector<float> TNavo2DTankArrangement::SectionDistances(const std::vector<TNavoTank*>& Tanks, int32_t Axis) {
  struct TSpan {
    TNavoTank* Tank;
    float Lo, Hi;
  };
  std::vector<TSpan> spans;
  std::vector<float> bounds;
  for (TNavoTank* tank : Tanks) {
    if (tank == nullptr || !tank->Active() || tank->NumberOfCompartments() == 0) continue;
    const float lo = Along(tank->GetMin(), Axis), hi = Along(tank->GetMax(), Axis);
    if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
    spans.push_back({tank, lo, hi});
    // Nothing below the base line needs a plan of its own.
    bounds.push_back(Axis == 2 && lo < 0.0f ? 0.0f : lo);
    bounds.push_back(hi);
  }
  SortUnique(bounds);
  struct TCandidate {
    float Distance;
    std::vector<TNavoTank*> Set;  // in list order
  };
  std::vector<TCandidate> candidates;
  for (size_t i = 1; i < bounds.size(); ++i) {
    TCandidate c{RoundedDistance(bounds[i], bounds[i - 1]), {}};
    for (const TSpan& s : spans)
      if (s.Lo < c.Distance && c.Distance < s.Hi) c.Set.push_back(s.Tank);
    candidates.push_back(std::move(c));
  }
  const auto contains = [](const std::vector<TNavoTank*>& Big, const std::vector<TNavoTank*>& Small) {
    return std::all_of(Small.begin(), Small.end(),
                       [&](TNavoTank* t) { return std::find(Big.begin(), Big.end(), t) != Big.end(); });
  };
  // A candidate whose tanks another one shows too gives way to the larger set.
  for (size_t i = 0; i < candidates.size(); ++i)
    for (size_t j = i + 1; j < candidates.size();) {
      if (contains(candidates[i].Set, candidates[j].Set)) {
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(j));
      } else if (contains(candidates[j].Set, candidates[i].Set)) {
        std::swap(candidates[i], candidates[j]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(j));
      } else {
        ++j;
      }
    }
  // A candidate all of whose tanks show elsewhere is not needed.
  for (size_t i = 0; i < candidates.size();) {
    const bool covered = std::all_of(candidates[i].Set.begin(), candidates[i].Set.end(), [&](TNavoTank* t) {
      for (size_t k = 0; k < candidates.size(); ++k)
        if (k != i && std::find(candidates[k].Set.begin(), candidates[k].Set.end(), t) != candidates[k].Set.end())
          return true;
      return false;
    });
    if (covered)
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  std::vector<float> distances;
  for (const TCandidate& c : candidates) distances.push_back(c.Distance);
  SortUnique(distances);
  return distances;
}

void TNavo2DTankArrangement::SetDefaultViews(const std::vector<TNavoTank*>& Tanks) {
  const std::vector<TNavoTank*> tanks = Tanks.empty() ? AllTanks() : Tanks;
  if (FViews.empty()) NewView(fvProfile)->SetDistance(0.0f);
  for (const TNavoViewType type : {fvBodyplan, fvPlan}) {
    for (int32_t i = NumberOfViews() - 1; i >= 0; --i)
      if (GetView(i)->ViewType() == type) DeleteView(GetView(i));
    for (const float d : SectionDistances(tanks, type == fvBodyplan ? 0 : 2)) {
      TNavo2DArrangementView* view = NewView(type);
      view->SetDistance(d);
    }
  }
  SetInitialized(false);
}

void TNavo2DTankArrangementView::Draw(TNavoViewportInterface& Viewport) { Draw(Viewport, {}, false); }

void TNavo2DTankArrangementView::Draw(TNavoViewportInterface& Viewport, const std::vector<TNavoFilledTank>& Filled,
                                      bool WithLevels) {
  TNavo2DArrangementView::Draw(Viewport);
  if (FOwner == nullptr) return;
  const std::vector<TNavoTank*> tanks = FOwner->AllTanks();
  const TNavoModelOwner* owner = FOwner->Owner();
  const TColor empty = owner != nullptr ? owner->Preferences().FArrangementEmptyTankColor : clWhite;
  BuildTankSections(tanks);
  // Labels of the filled sections are collected and placed together so they do not
  // overlap: with those of the other views when the arrangement places them, else here.
  TCanvas& canvas = Viewport.DrawingCanvas();
  SetTankLabelFont(Viewport);
  std::optional<TNavoTextOptimizer> own;
  TNavoTextOptimizer* placer = FOwner->Labels();
  if (placer == nullptr) placer = &own.emplace(canvas);
  TNavoTextOptimizer& labels = *placer;
  for (int32_t i = 0; i < NumberOfTankSections(); ++i) {
    TNavoBooleanTankData& section = TankSection(i);
    const bool filled = std::any_of(Filled.begin(), Filled.end(),
                                    [&](const TNavoFilledTank& f) { return f.Tank == section.Tank(); });
    if (!filled && section.Tank()->Active()) section.Draw(Viewport, empty);
  }
  for (const TNavoFilledTank& f : Filled) {
    if (f.Tank == nullptr || !f.Tank->Active()) continue;
    TNavoBooleanTankData* section = FindTankSection(f.Tank);
    if (section == nullptr) continue;
    const TColor color = f.Tank->GetFillColor();
    if (!WithLevels) {
      section->Draw(Viewport, color, &labels);
    } else if (std::fabs(f.FluidPlane.d) < 1e-6f) {
      section->Draw(Viewport, LightColor(color), &labels);
    } else if (FViewType != fvPlan) {
      section->Draw(Viewport, f.FluidPlane, LightColor(color), color, &labels);
    } else if (f.Percentage <= 0.01f || f.Percentage >= 99.99f) {
      section->Draw(Viewport, color, &labels);
    } else {
      // A plan shows the filling along the section box's diagonal.
      const T3DCoordinate& a = FAttachPoint;
      const T3DCoordinate p1{section->Min2D().X - a.X, section->Min2D().Y - a.Y, 0.0f};
      const T3DCoordinate p3{section->Max2D().X - a.X, section->Max2D().Y - a.Y, 0.0f};
      // The plane through p1, p1 + (0, 0, 1) and p3.
      T3DPlane plane{-(p3.Y - p1.Y), p3.X - p1.X, 0.0f, 0.0f};
      plane.d = -(plane.a * p1.X + plane.b * p1.Y);
      section->Draw(Viewport, plane, LightColor(color), color, &labels);
    }
  }
  if (own) {
    own->SetOptimizeText(FOwner->OptimizeText());
    own->Optimize(canvas.ClipRect());
    own->Draw();
  }
  DrawHullLines(Viewport, false);
}

void TNavo2DTankArrangementView::SetTankLabelFont(TNavoViewportInterface& Viewport) const {
  const TNavoModelOwner* owner = FOwner != nullptr ? FOwner->Owner() : nullptr;
  const float length = owner != nullptr ? owner->ProjectSettings().ProjectLength() : 0.0f;
  Viewport.SetRealFontHeight(length * 0.0085f, 2, 9);
  Viewport.SetFontColor(clBlack);
  Viewport.DrawingCanvas().Font.Style = 0;
}

void TNavo2DTankArrangementView::AddTankLabels(TNavoViewportInterface& Viewport, TNavoTextOptimizer& Labels) {
  if (FOwner == nullptr) return;
  BuildTankSections(FOwner->AllTanks());
  SetTankLabelFont(Viewport);
  for (int32_t i = 0; i < NumberOfTankSections(); ++i) {
    TNavoBooleanTankData& section = TankSection(i);
    if (section.Tank()->Active()) section.AddShownLabel(Viewport, Labels);
  }
}

namespace {

// A placer that places nothing: it only gathers the box of the labels handed to it, each
// where it asks to be (beside its point by the leader margin when it has a leader),
// wherever that lies.
class TLabelBoxes : public TNavoTextOptimizer {
 public:
  TLabelBoxes(TCanvas& Canvas, TPoint LeaderMargin)
      : TNavoTextOptimizer(Canvas), FCanvas(Canvas), FLeaderMargin(LeaderMargin) {}
  using TNavoTextOptimizer::AddText;
  void AddText(int32_t X, int32_t Y, TPoint, bool DrawLeader, const std::string& Str) override {
    const TSize size = FCanvas.TextExtent(Str);
    const int32_t x = DrawLeader ? X + FLeaderMargin.X : X, y = DrawLeader ? Y - FLeaderMargin.Y : Y;
    Unite({x, y, x + size.cx, y + size.cy});
  }
  void Unite(const TRect& R) {
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    FBox = FEmpty ? R
                  : TRect{std::min(FBox.Left, R.Left), std::min(FBox.Top, R.Top), std::max(FBox.Right, R.Right),
                          std::max(FBox.Bottom, R.Bottom)};
    FEmpty = false;
  }
  TRect Box() const { return FBox; }

 private:
  TCanvas& FCanvas;
  TPoint FLeaderMargin;
  TRect FBox{};
  bool FEmpty = true;
};

}  // namespace

TRect TNavo2DTankArrangement::TextBounds(TNavoViewportInterface& Viewport) {
  if (!FInitialized) Initialize();
  TCanvas& canvas = Viewport.DrawingCanvas();
  TLabelBoxes boxes(canvas, TNavoTextOptimizer::LeaderMarginFor(canvas.ClipRect()));
  for (const auto& view : FViews) {
    view->AddLabel(Viewport, boxes);
    if (auto* tankView = dynamic_cast<TNavo2DTankArrangementView*>(view.get())) tankView->AddTankLabels(Viewport, boxes);
  }
  if (FShowLegend) boxes.Unite(LegendBox(Viewport));
  return boxes.Box();
}

void TNavo2DTankArrangement::Draw(TNavoViewportInterface& Viewport) {
  std::vector<TNavoFilledTank> filled;
  for (TNavoTank* tank : AllTanks()) filled.push_back({tank});
  Draw(Viewport, filled, false);
}

void TNavo2DTankArrangement::Draw(TNavoViewportInterface& Viewport, const std::vector<TNavoFilledTank>& Filled,
                                  bool WithLevels) {
  if (!FInitialized) Initialize();
  DrawPlacingLabels(Viewport, [&] {
    for (const auto& view : FViews)
      if (auto* tankView = dynamic_cast<TNavo2DTankArrangementView*>(view.get()))
        tankView->Draw(Viewport, Filled, WithLevels);
      else
        view->Draw(Viewport);
    if (FShowLegend) DrawLegend(Viewport);
  });
}

void TNavo2DTankArrangement::DrawLoadCase(TNavoViewportInterface& Viewport, const std::vector<TNavoFilledTank>& Items) {
  // Drawing changes nothing of the model: the flags and the model's changed mark return.
  struct TActiveFlags {
    TNavoModelOwner* Owner;
    bool Changed;
    std::vector<std::pair<TNavoTank*, bool>> Saved;
    ~TActiveFlags() {
      for (auto it = Saved.rbegin(); it != Saved.rend(); ++it) it->first->SetActive(it->second);
      if (Owner != nullptr) Owner->SetFileChanged(Changed);
    }
  } flags{FOwner, FOwner != nullptr && FOwner->FileChanged(), {}};
  std::vector<TNavoFilledTank> filled;
  for (const TNavoFilledTank& item : Items) {
    if (item.Tank == nullptr) continue;
    // A load-case drawing shows empty tanks' levels too, so no item is passed over.
    flags.Saved.emplace_back(item.Tank, item.Tank->Active());
    if (!item.Tank->Active()) {
      item.Tank->SetActive(true);
      SetInitialized(false);
    }
    filled.push_back(item);
  }
  Draw(Viewport, filled, true);
  if (std::any_of(flags.Saved.begin(), flags.Saved.end(), [](const auto& s) { return !s.second; }))
    SetInitialized(false);
}

void TNavo2DTankArrangement::RedrawViewport(TNavoViewportInterface& Viewport) {
  if (FDamageCase != nullptr)
    Draw(Viewport, *FDamageCase);
  else if (FActiveLoadCase != nullptr)
    DrawLoadCase(Viewport, *FActiveLoadCase);
  else
    Draw(Viewport);
}

TBitmap TNavo2DTankArrangement::DrawToBitmap(int32_t Width, int32_t Height,
                                             const std::vector<TNavoFilledTank>& LoadCase, int32_t SmallestTextHeight) {
  return RenderCase(&LoadCase, nullptr, Width, Height, SmallestTextHeight);
}

TBitmap TNavo2DTankArrangement::RenderCase(const std::vector<TNavoFilledTank>* LoadCase,
                                           TNavoArrangementDamageCase* DamageCase, int32_t Width, int32_t Height,
                                           int32_t SmallestTextHeight) {
  // The cases drawn before come back whatever happens during the rendering.
  struct TRestore {
    TNavo2DTankArrangement& Arrangement;
    const std::vector<TNavoFilledTank>* LoadCase;
    TNavoArrangementDamageCase* DamageCase;
    ~TRestore() {
      Arrangement.FActiveLoadCase = LoadCase;
      Arrangement.FDamageCase = DamageCase;
    }
  } restore{*this, FActiveLoadCase, FDamageCase};
  FActiveLoadCase = LoadCase;
  FDamageCase = DamageCase;
  return TNavo2DArrangement::DrawToBitmap(Width, Height, false, SmallestTextHeight);
}

void TNavo2DTankArrangement::TransferFields(TNavoFieldTransfer& t) {
  TNavo2DArrangement::TransferFields(t);
  t.Since(fv323, FShowDashedLines);
}

}  // namespace navo
