// The translation editor in another language: its title, menus, actions, labels and the
// grid's heads come from the user-string table, so a language file translates the tool
// that edits language files too. A text typed in the source would stay English here and
// is named.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "platform/ui.h"
#include "support/english_texts.h"
#include "support/hostile_translation.h"
#include "translation/editor_windows.h"
#include "translation_fixtures.h"

namespace navo {
namespace {

// The widgets the editor keeps hidden for good leave it before it is judged: the panel's
// two spare buttons and the font dialog are never shown, so no user reads their texts.
std::vector<std::unique_ptr<QWidget>> TakeNeverShownWidgets(TForm1& Editor) {
  std::vector<std::unique_ptr<QWidget>> taken;
  for (const char* name : {"Button1", "Button2", "FontDialog1"}) {
    QWidget* widget = Editor.findChild<QWidget*>(name);
    if (widget == nullptr || !widget->isHidden()) continue;
    widget->setParent(nullptr);
    taken.emplace_back(widget);
  }
  return taken;
}

TEST(TranslatedEditorWindows, EveryShownTextComesFromTheLanguage) {
  ScopedHeadlessUi ui;
  const test::TempFolder folder;
  const test::TScopedTranslation language(test::NumberedTranslation);
  const std::unique_ptr<TForm1> editor = CreateEditorWindows(folder.Folder());
  ASSERT_NE(editor->HelpForm, nullptr);
  const std::vector<std::unique_ptr<QWidget>> neverShown = TakeNeverShownWidgets(*editor);
  EXPECT_EQ(neverShown.size(), 3u);
  const struct {
    const char* Name;
    const QWidget* Window;
  } cases[] = {{"editor", editor.get()}, {"help", editor->HelpForm}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(test::EnglishTexts(*c.Window), std::vector<std::string>{});
  }
  EXPECT_EQ(editor->windowTitle().toStdString(), test::NumberedTranslation(7011));
  // The grid's heads, which it paints itself.
  for (int32_t col = 0; col < editor->Grid->ColCount(); ++col) {
    std::string head;
    editor->Grid->OnGetCellText(editor->Grid, col, 0, head);
    EXPECT_EQ(head.rfind('#', 0), 0u) << head;
  }
}

}  // namespace
}  // namespace navo
