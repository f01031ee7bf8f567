// How a damage window follows the case it draws on its damage tank arrangement: the
// tree's current node chooses the case, choosing one fits or keeps the view, and the
// arrangement editor of the window's menu fits the view to a changed layout. The
// deterministic and the probabilistic window work alike here.
#pragma once

#include <functional>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace navo {

class TNavo2DArrangement;
class TNavoShip;
class TNavoViewport;

// The view once a case was chosen (HasCase false: none): with none, or zoomed in (the
// user's zoom is kept), it is redrawn as it stands; otherwise it fits the whole
// arrangement.
void ShowChosenCase(TNavoViewport& Viewport, bool HasCase);

// The tree's current node chooses the case (Choose gets the node, null for none), but not
// while the window refills the tree (Filling, read at each change).
void FollowCurrentNode(QTreeWidget& Tree, QObject& Window, const bool& Filling,
                       std::function<void(QTreeWidgetItem*)> Choose);

// "Tank arrangement...": the arrangement editor on Arrangement, the view fitted to the
// layout again when it was changed.
void EditCaseArrangement(TNavoShip& Ship, TNavo2DArrangement& Arrangement, TNavoViewport& Viewport);

}  // namespace navo
