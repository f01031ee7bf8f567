// The picture of a damage tank arrangement in the damage windows: the arrangement's views
// side by side in one plane, seen from above on white, in a panel of the window.
#pragma once

#include <functional>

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

}  // namespace navo
