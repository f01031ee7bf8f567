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
    a->PictureExtents(Sender, Min, Max);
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
