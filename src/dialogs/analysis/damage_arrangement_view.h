// The picture of a damage tank arrangement in the damage windows: the arrangement's views
// side by side in one plane, seen from above on white, in a panel of the window.
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace navo {

class TNavo2DTankArrangement;
class TNavoForm;
class TNavoViewport;
class TQtPanel;

// Sets Viewport up for the arrangement Arrangement gives (asked each time: a restored
// model has new objects; null while there is none) and shows it in a panel under
// Parent, registered in Form as "Viewport".
TQtPanel* AddArrangementView(TNavoForm& Form, QWidget* Parent, TNavoViewport& Viewport,
                             std::function<TNavo2DTankArrangement*()> Arrangement);

// A viewport for Window whose text sized from model heights (tank names, dimensions) is
// on screen never smaller than the window's own font, however small the ship is drawn.
std::unique_ptr<TNavoViewport> NewViewportReadableIn(const QWidget& Window);

}  // namespace navo
