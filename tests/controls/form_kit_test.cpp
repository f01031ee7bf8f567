// The form kit: components in creation order under their names, modal results, and
// handlers whose exceptions become message boxes.
#include "controls/form_kit.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace navo {
namespace {

TEST(FormKit, ComponentsKeepTheirNamesAndCreationOrder) {
  TNavoForm form("TMyDialog");
  form.SetCaption("My dialog");
  auto* label = form.Add<QLabel>("Label1");
  auto* button = form.Add<QPushButton>("OKButton", label);
  auto* action = form.Register(new QAction(&form), "Open1");
  EXPECT_EQ(form.ClassName(), "TMyDialog");
  EXPECT_EQ(form.Caption(), "My dialog");
  ASSERT_EQ(form.ComponentCount(), 3);
  EXPECT_EQ(form.Components()[0].Name, "Label1");
  EXPECT_EQ(form.Components()[1].Widget(), button);
  EXPECT_EQ(form.Components()[2].Object, action);
  EXPECT_EQ(form.Components()[2].Widget(), nullptr);
  EXPECT_EQ(button->objectName(), "OKButton");
  EXPECT_EQ(button->parentWidget(), label);
  // Names are found with ASCII letters folded.
  EXPECT_EQ(form.FindComponent("okbutton"), button);
  EXPECT_EQ(form.Find<QPushButton>("OKBUTTON"), button);
  EXPECT_EQ(form.Find<QLabel>("OKButton"), nullptr);
  EXPECT_EQ(form.FindComponent("Missing"), nullptr);
}

TEST(FormKit, RegisteringAgainRenamesAndDestroyedComponentsLeaveANullEntry) {
  TNavoForm form("TForm1");
  auto* label = form.Add<QLabel>("Label1");
  form.Register(label, "Caption1");
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components()[0].Name, "Caption1");
  delete label;
  ASSERT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components()[0].Object, nullptr);
  EXPECT_EQ(form.FindComponent("Caption1"), nullptr);
}

TEST(FormKit, SettingAModalResultClosesTheModalForm) {
  TNavoForm form("TForm1");
  QTimer::singleShot(0, &form, [&form] { form.SetModalResult(mrYes); });
  EXPECT_EQ(form.ShowModal(), mrYes);
  EXPECT_EQ(form.ModalResult(), mrYes);
}

TEST(FormKit, ShowAndResizeEventsRunAndAreGuarded) {
  ScopedHeadlessUi ui;
  TNavoForm form("TForm1");
  int shows = 0;
  form.OnShow = [&](QObject* sender) {
    EXPECT_EQ(sender, &form);
    ++shows;
  };
  form.OnResize = [](QObject*) { throw std::runtime_error("Resize failed"); };
  form.resize(200, 100);
  form.show();
  EXPECT_EQ(shows, 1);
  ASSERT_FALSE(ui->Shown.empty());
  EXPECT_EQ(ui->Shown.back().text, "Resize failed.");
  form.hide();
}

TEST(GuardedHandler, AnEscapingExceptionBecomesAMessageBoxAndTheProgramGoesOn) {
  ScopedHeadlessUi ui;
  QPushButton button;
  int after = 0;
  QObject::connect(&button, &QPushButton::clicked, &button,
                   GuardedHandler([] { throw std::runtime_error("Could not open the file"); }));
  QObject::connect(&button, &QPushButton::clicked, &button, GuardedHandler([&](bool) { ++after; }));
  button.click();
  EXPECT_EQ(after, 1);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::MessageBox);
  EXPECT_EQ(ui->Shown[0].text, "Could not open the file.");
}

TEST(FormKit, FormsUseTheStandInFonts) {
  const QFont font = FormFont("MS Sans Serif", 8);
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_EQ(font.family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(FormFont("Courier New", 10)).family(), "Liberation Mono");
  EXPECT_TRUE(FormFont("Arial", 8, true).bold());
}

}  // namespace
}  // namespace navo
