// The pictures of the modelling main window's actions and menus: our own SVG drawings in
// the resources, one picture laid from one or more of them. Actions that are alike share
// a base drawing and differ by a small mark (a page with the kind of data inside and an
// arrow in or out for the imports and exports; a plus, minus, pencil or lock in the
// corner for the commands on one kind of item), so every picture is one of a family.
#pragma once

#include <QIcon>
#include <QString>

#include <span>
#include <string_view>

namespace navo {

// The drawings, bottom first, of the picture of an action, or of a menu entry of the
// main menu's table (">Import" a submenu, "@Help" a plain item); empty for none.
std::span<const std::string_view> ActionPictureLayers(std::string_view Name);

// The resource of one drawing: a standalone SVG on a 24 x 24 view box.
QString ActionDrawingResource(std::string_view Drawing);

// The picture of Name at any size, greyed when disabled; a null icon for none.
QIcon ActionPicture(std::string_view Name);

// The program's own picture for the title bars of its windows: the ship of its About entry.
QIcon ProgramPicture();

}  // namespace navo
