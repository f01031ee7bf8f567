#include "dialogs/analysis/damage_arrangement_view.h"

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
    if (TNavo2DTankArrangement* a = Arrangement()) a->Extents(Min, Max);
  };
  TQtPanel* panel = Form.Register(new TQtPanel(Viewport, Parent), "Viewport");
  panel->setMinimumSize(320, 220);
  return panel;
}

}  // namespace navo
