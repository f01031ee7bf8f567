// The modelling main window's vocabulary: its 162 actions with their captions, hints,
// shortcuts and whether they tick, and the layout of its menus and tool bars. Plain
// data, so that the window and its tests read one table; every text a user reads is a
// user-string number, so that a language file translates it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace navo {

// The program's name as its windows and reports show it.
constexpr const char* kProgramName = "Vantrelia";

struct TNavoActionInfo {
  std::string_view Name;
  int32_t Caption;  // user-string numbers
  int32_t Hint;
  std::string_view Shortcut;  // in the portable text form ("Ctrl+S"); empty for none
  bool Checkable;
};

// Every action in menu order, then those reached only from the tool bars.
std::span<const TNavoActionInfo> MainActions();
// The entry of Name; null for a name that is no action.
const TNavoActionInfo* FindMainAction(std::string_view Name);

// One menu of the menu bar. Items are action names, with these markers:
//   "-"         a separator line
//   ">Name"     opens a submenu, closed by "<"
//   "@Name"     a plain item the window handles itself (the help menu's items)
// Name identifies the menu; Caption is the user-string number of its title.
struct TNavoMenuInfo {
  std::string_view Name;
  int32_t Caption;
  std::span<const std::string_view> Items;
};
std::span<const TNavoMenuInfo> MainMenus();

// The caption of a submenu or plain item (">Import", "@Help") as the menu shows it.
struct TNavoMenuItemInfo {
  std::string_view Item;
  int32_t Caption;
};
std::string MenuItemCaption(std::string_view Item);

// One tool bar: its object name, caption and buttons ("|" a separator; a name that is no
// action is a control of the window, such as "PrecisionBox") and the row of the dock it
// sits in: the bars fill three rows, each within a window 1,280 pixels wide.
struct TNavoToolbarInfo {
  std::string_view Name;
  int32_t Caption;  // user-string number
  std::span<const std::string_view> Items;
  int32_t Row;
};
inline constexpr int32_t kToolbarRows = 3;
std::span<const TNavoToolbarInfo> MainToolbars();
// The precision box's choices in the order of TNavoPrecisionType, named as the reports
// name them (user-string numbers).
inline constexpr int32_t kPrecisionCaptions[] = {1566, 1567, 1568, 1569};

// An action's hint (its status tip), ending with why it is off: the note of a feature or
// service this program lacks, and Why, the rule that disables it now (none: enabled).
std::string ActionHint(const TNavoActionInfo& Info, std::string_view Why = {});
// The tool tip of an action's button: its caption (without a trailing "...") and
// shortcut, and on a second line its hint where that says more.
std::string ActionToolTip(const TNavoActionInfo& Info, std::string_view Why = {});

// Actions that reach a service that is not set up (the online update without an update
// server in the update settings): disabled, their hint says why.
bool IsUnavailableService(std::string_view Name);
// Actions of features this program does not have (the keel and rudder wizard, the
// lines plan): they stay disabled, and their hint says so.
bool IsUnavailableFeature(std::string_view Name);
// The note an unavailable action's hint ends with, in brackets after a space (the service
// note tells where to name an update server); empty for the others.
std::string UnavailableNote(std::string_view Name);

}  // namespace navo
