// The picture of a damage tank arrangement in the damage windows: the arrangement's views
// side by side in one plane, seen from above on white, in a panel of the window, fitted
// with its labels and legend; and the size those windows open at.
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
// Parent, registered in Form as "Viewport". Zooming to extents fits the drawing with its
// labels and legend, which keep their size in pixels, whole into the view.
TQtPanel* AddArrangementView(TNavoForm& Form, QWidget* Parent, TNavoViewport& Viewport,
                             std::function<TNavo2DTankArrangement*()> Arrangement);

// A viewport for Window whose text sized from model heights (tank names, dimensions) is
// on screen never smaller than the window's own font, however small the ship is drawn.
// Showing its whole drawing, it zooms to extents again when resized: text of a fixed
// size takes another share of another size.
std::unique_ptr<TNavoViewport> NewViewportReadableIn(const QWidget& Window);

// A damage window's size as it opens: most of the screen it shows on, which the
// arrangement needs to be read, and never less than a usable minimum it keeps.
void SizeArrangementWindow(QWidget& Window);

}  // namespace navo
