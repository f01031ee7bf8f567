#include "dialogs/damage/damage_arrangement_view.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/form_kit.h"
#include "damage/damage_stability.h"
#include "platform/qt/qt_panel.h"
#include "render/arrangement_viewport.h"
#include "render/viewport.h"

namespace navo {

namespace {

// Widens the drawing's box Min .. Max so that, fitted to Viewport, the labels and the
// legend that stand out of the drawing by a number of pixels fit too. The pixels stay
// as the scale changes, so the scale is found again from the room they leave, a few
// times as the labels move with it.
void FitWithTexts(TNavoViewport& Viewport, TNavo2DTankArrangement& Arrangement, T3DCoordinate& Min,
                  T3DCoordinate& Max) {
  const int32_t width = Viewport.Width(), height = Viewport.Height();
  const double w = static_cast<double>(Max.X) - Min.X, h = static_cast<double>(Max.Y) - Min.Y;
  if (width <= 0 || height <= 0 || !(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return;
  const T3DCoordinate lo = Min, hi = Max;
  // Texts that cannot fit whatever the scale still leave the drawing a tenth of the view.
  const double least = 0.1 * std::min(width / w, height / h);
  // A few pixels of air between the outermost text and the view's edge.
  constexpr int32_t kAir = 4;
  for (int pass = 0; pass < 4; ++pass) {
    Viewport.InitializeViewport(Min, Max);
    const TRect texts = Arrangement.TextBounds(Viewport);
    if (texts.Right <= texts.Left || texts.Bottom <= texts.Top) return;
    const TPoint low = Viewport.Project({lo.X, lo.Y, 0.0f}), high = Viewport.Project({hi.X, hi.Y, 0.0f});
    const int32_t left = std::max(0, std::min(low.X, high.X) - texts.Left) + kAir;
    const int32_t right = std::max(0, texts.Right - std::max(low.X, high.X)) + kAir;
    const int32_t top = std::max(0, std::min(low.Y, high.Y) - texts.Top) + kAir;
    const int32_t bottom = std::max(0, texts.Bottom - std::max(low.Y, high.Y)) + kAir;
    const double scale = std::max(std::min((width - left - right) / w, (height - top - bottom) / h), least);
    // Which model side lies on which screen side (screen y runs down).
    const bool xRight = low.X <= high.X, yUp = low.Y >= high.Y;
    Min = {static_cast<float>(lo.X - (xRight ? left : right) / scale),
           static_cast<float>(lo.Y - (yUp ? bottom : top) / scale), lo.Z};
    Max = {static_cast<float>(hi.X + (xRight ? right : left) / scale),
           static_cast<float>(hi.Y + (yUp ? top : bottom) / scale), hi.Z};
  }
}

class TReadableViewport : public TNavoViewport {
 public:
  explicit TReadableViewport(int32_t SmallestHeight) : FSmallestHeight(SmallestHeight) {}
  void SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) override {
    TNavoViewport::SetRealFontHeight(Height, MinSize, MaxSize);
    TFont& font = DrawingCanvas().Font;
    if (!Printing() && font.Height() < FSmallestHeight) font.SetHeight(FSmallestHeight);
  }
  void PanelResized(int32_t Width, int32_t Height) override {
    TNavoViewport::PanelResized(Width, Height);
    if (!Zoomed() && Pan() == TPoint{}) ZoomExtents();
  }

 private:
  int32_t FSmallestHeight;  // pixels
};

}  // namespace

TQtPanel* AddArrangementView(TNavoForm& Form, QWidget* Parent, TNavoViewport& Viewport,
                             std::function<TNavo2DTankArrangement*()> Arrangement) {
  SetArrangementViewport(Viewport);
  Viewport.SetColor(clWhite);
  Viewport.OnRequestExtents = [Arrangement = std::move(Arrangement)](TNavoViewport& Sender, T3DCoordinate& Min,
                                                                      T3DCoordinate& Max) {
    TNavo2DTankArrangement* a = Arrangement();
    if (a == nullptr) return;
    a->Extents(Min, Max);
    FitWithTexts(Sender, *a, Min, Max);
  };
  TQtPanel* panel = Form.Register(new TQtPanel(Viewport, Parent), "Viewport");
  panel->setMinimumSize(320, 220);
  return panel;
}

std::unique_ptr<TNavoViewport> NewViewportReadableIn(const QWidget& Window) {
  return std::make_unique<TReadableViewport>(QFontInfo(Window.font()).pixelSize());
}

void SizeArrangementWindow(QWidget& Window) {
  constexpr int kLeastWidth = 760, kLeastHeight = 500;
  Window.setMinimumSize(kLeastWidth, kLeastHeight);
  const QScreen* screen = Window.screen() != nullptr ? Window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    Window.resize(1100, 700);
    return;
  }
  // Most of the screen, leaving its edges and the main window's frame in sight.
  const QSize area = screen->availableGeometry().size();
  Window.resize(std::clamp(static_cast<int>(std::lround(0.85 * area.width())), kLeastWidth, std::max(kLeastWidth, area.width())),
                std::clamp(static_cast<int>(std::lround(0.85 * area.height())), kLeastHeight,
                           std::max(kLeastHeight, area.height())));
}

}  // namespace navo
