/*
 * Puts a live view of the arrangement into a form and supplies a viewport whose on-screen text has
 * a lower size limit. The extents handler runs the Arrangement callback on each request instead of
 * keeping a pointer, so it measures whichever object the model holds at that moment.
 */
#include "dialogs/analysis/damage_arrangement_view.h"

#include <QFontInfo>
#include <QWidget>

#include <utility>

#include "controls/form_kit.h"
#include "damage/damage_stability.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"

namespace navo {

TQtPanel* AddArrangementView(TNavoForm& Form, QWidget* Parent, TNavoViewport& Viewport,
                             std::function<TNavo2DTankArrangement*()> Arrangement) {
  Viewport.SetViewType(fvPlan);
  Viewport.SetColor(clWhite);
  Viewport.OnRequestExtents = [Arrangement = std::move(Arrangement)](TNavoViewport&, T3DCoordinate& Min,
                                                                      T3DCoordinate& Max) {
    // With no arrangement, Min and Max stay as the viewport passed them in.
    if (TNavo2DTankArrangement* a = Arrangement()) a->Extents(Min, Max);
  };
  TQtPanel* panel = Form.Register(new TQtPanel(Viewport, Parent), "Viewport");
  panel->setMinimumSize(320, 220);
  return panel;
}

namespace {

class TReadableViewport : public TNavoViewport {
 public:
  explicit TReadableViewport(int32_t SmallestHeight) : FSmallestHeight(SmallestHeight) {}
  void SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) override {
    TNavoViewport::SetRealFontHeight(Height, MinSize, MaxSize);
    TFont& font = DrawingCanvas().Font;
    // The limit is applied after the base class has sized the font: with a limit of 12, a computed
    // 7 becomes 12 and 15 stays. Prints keep the model-scaled size.
    if (!Printing() && font.Height() < FSmallestHeight) font.SetHeight(FSmallestHeight);
  }

 private:
  int32_t FSmallestHeight;  // pixels
};

}  // namespace

std::unique_ptr<TNavoViewport> NewViewportReadableIn(const QWidget& Window) {
  return std::make_unique<TReadableViewport>(QFontInfo(Window.font()).pixelSize());
}

}  // namespace navo
