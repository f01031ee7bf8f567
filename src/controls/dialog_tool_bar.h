// The tool bar along the top of a dialog's panel, and the actions of forms: made by one
// call for tool bars and menus alike and found by name, so the dialogs build them alike
// and tests reach their buttons and items as a user would.
#pragma once

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

#include <string>
#include <string_view>

namespace navo {

// A tool bar named "ToolBar1" put into Layout; it goes on in further rows where the
// dialog is too narrow for its buttons.
QToolBar* AddDialogToolBar(QWidget* Panel, QBoxLayout* Layout);

// What an action of a form shows: its name (the objectName tests and look-ups use), its
// caption, its hint (the tool tip) and whether it stays down once pressed.
struct TNavoActionText {
  std::string_view Name;
  std::string_view Caption;
  std::string_view Hint;
  bool Checkable = false;
};

// Where a form's action is listed: by its objectName alone, or also among the form's
// components, where form translation and FindComponent reach it.
enum class TNavoActionListing { ByName, InForm };

// An action of Owner with Text, added to Container (a tool bar, a menu or any widget;
// none: the caller places it). InForm needs Owner to be a TNavoForm.
QAction* AddFormAction(QObject& Owner, QWidget* Container, const TNavoActionText& Text,
                       TNavoActionListing Listing = TNavoActionListing::ByName);

// The action of Owner named Name, or null.
QAction* FindNamedAction(const QObject& Owner, const std::string& Name);

}  // namespace navo
