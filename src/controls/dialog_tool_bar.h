// The tool bar along the top of a dialog's panel, and its actions found by name, so the
// dialogs with one build it alike and tests reach its buttons as a user would.
#pragma once

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

#include <string>

namespace navo {

// A tool bar named "ToolBar1" put into Layout; it goes on in further rows where the
// dialog is too narrow for its buttons.
QToolBar* AddDialogToolBar(QWidget* Panel, QBoxLayout* Layout);

// An action of Owner on Bar, named for look-up, with its caption and hint.
QAction* AddToolBarAction(QToolBar* Bar, QObject* Owner, const char* Name, const char* Caption, const char* Hint);

// The action of Owner named Name, or null.
QAction* FindNamedAction(const QObject& Owner, const std::string& Name);

}  // namespace navo
