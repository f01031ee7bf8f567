// The hull window and the developed-plates window in another language: the captions and
// hints of their menus and tool bars, the side panel's labels and the view's title come
// from the user-string table, so a language file translates them. A text typed in the
// source instead would stay English here and is named.
#include <gtest/gtest.h>

#include <QAction>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/modelling/developed_plates_window.h"
#include "dialogs/modelling/hull_window.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/english_texts.h"

namespace navo {
namespace {

using test::NumberedTranslation;

TEST(TranslatedModelWindows, EveryShownTextComesFromTheLanguage) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  const std::vector<test::TWindowCase> cases = {
      {"hull window",
       [&] {
         auto window = std::make_unique<TNavoHullWindow>();
         window->SetNavoShip(&ship);  // the view's title
         // The frame's own menu (Restore, Move, Close...) is the toolkit's, translated by
         // the toolkit's catalogue.
         window->setSystemMenu(nullptr);
         return std::unique_ptr<QWidget>(std::move(window));
       }},
      {"developed plates", test::Maker<TNavoExpanedplatesDialog>()},
  };
  test::ExpectEveryTextTranslated(cases);
}

// The environment maps' menu items show the language's words and keep their names, by
// which the menu ticks the map the view shows once one is chosen.
TEST(TranslatedModelWindows, EnvironmentMapsShowTheLanguageAndTickTheChosenMap) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  const test::TScopedTranslation language(NumberedTranslation);
  TNavoHullWindow window;
  window.SetNavoShip(&ship);
  const std::vector<std::string> maps = {"City", "Metal", "Gold", "Silver", "Plastic", "Sky"};
  for (size_t i = 0; i < maps.size(); ++i) {
    SCOPED_TRACE(maps[i]);
    QAction* action = window.Action(maps[i]);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), NumberedTranslation(static_cast<int32_t>(6800 + i)));
    action->trigger();
    std::vector<std::string> ticked;
    for (const std::string& map : maps)
      if (window.Action(map)->isChecked()) ticked.push_back(map);
    EXPECT_EQ(ticked, std::vector<std::string>{maps[i]});
  }
}

}  // namespace
}  // namespace navo
