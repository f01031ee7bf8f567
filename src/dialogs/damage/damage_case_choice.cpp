#include "dialogs/damage/damage_case_choice.h"

#include <QTreeWidget>

#include <utility>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "render/viewport.h"

namespace navo {

void ShowChosenCase(TNavoViewport& Viewport, bool HasCase) {
  if (!HasCase || Viewport.Zoomed()) Viewport.Invalidate();
  else Viewport.ZoomExtents();
}

void FollowCurrentNode(QTreeWidget& Tree, QObject& Window, const bool& Filling,
                       std::function<void(QTreeWidgetItem*)> Choose) {
  QObject::connect(&Tree, &QTreeWidget::currentItemChanged, &Window,
                   [&Filling, Choose = std::move(Choose)](QTreeWidgetItem* Current, QTreeWidgetItem*) {
                     if (!Filling) Choose(Current);
                   });
}

void EditCaseArrangement(TNavoShip& Ship, TNavo2DArrangement& Arrangement, TNavoViewport& Viewport) {
  if (TNavoEdit::OfShip(Ship).Dialogs().EditArrangement(Ship, Arrangement)) Viewport.ZoomExtents();
}

}  // namespace navo
