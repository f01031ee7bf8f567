// Form translation over a form of plain fakes: which texts are replaced, under which
// identifiers, and what stays English.
#include "language/form_translation.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "language/language_file.h"
#include "language/language_loading.h"

namespace navo {
namespace {

// Checks which texts TranslateComponent replaces on a form, using fakes that record each change
// instead of a real window. A test adds components to the fixture's form, writes items into the
// fixture's language file, runs the translation, then compares the recorded captions, properties
// and lines. Identifiers are built from the form's class name, the component name and the
// property, and the section carries the class name too. The fakes also count open updates and can
// refuse a line, so the state left behind after a failure can be checked.
class FakeComponent : public TTranslatableComponent {
 public:
  FakeComponent(std::string name, TTranslatableKind kind, bool hasCaption = true)
      : FName(std::move(name)), FKind(kind), FHasCaption(hasCaption) {}

  std::string Name() const override { return FName; }
  TTranslatableKind Kind() const override { return FKind; }
  // A false result tells the caller that the component has no such property; nothing is recorded
  // then, so a test can tell a refused caption from one that was never translated.
  bool SetStringProperty(const std::string& propName, const std::string& value) override {
    if (propName == "Caption" && !FHasCaption) return false;
    Properties[propName] = value;
    return true;
  }
  int32_t LineCount() const override { return static_cast<int32_t>(Lines.size()); }
  void SetLine(int32_t index, const std::string& value) override {
    // The default of -1 matches no valid index, so a fake refuses nothing unless a test sets
    // FailAt. The throw comes before the assignment and leaves the old line in place.
    if (index == FailAt) throw std::runtime_error("list refused the item");
    // at() throws for an index past the end, so a translation that wrote too many lines would fail
    // the test instead of growing the list.
    Lines.at(static_cast<size_t>(index)) = value;
  }
  int32_t ItemIndex() const override { return Selected; }
  void SetItemIndex(int32_t index) override { Selected = index; }
  // Counts nesting instead of keeping a flag; zero at the end means that every begin was matched
  // by an end.
  void BeginUpdate() override { ++Updating; }
  void EndUpdate() override { --Updating; }

  std::map<std::string, std::string> Properties;
  std::vector<std::string> Lines;
  int32_t Selected = -1;
  int32_t Updating = 0;
  int32_t FailAt = -1;

 private:
  std::string FName;
  TTranslatableKind FKind;
  bool FHasCaption;
};

class FakeForm : public TTranslatableForm {
 public:
  explicit FakeForm(std::string className) : FClassName(std::move(className)) {}
  std::string ClassName() const override { return FClassName; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  int32_t ComponentCount() const override { return static_cast<int32_t>(FComponents.size()); }
  // The pointer is borrowed: the form keeps ownership.
  TTranslatableComponent* Component(int32_t index) override { return FComponents.at(static_cast<size_t>(index)).get(); }

  FakeComponent& Add(const std::string& name, TTranslatableKind kind = TTranslatableKind::tkOther, bool caption = true) {
    FComponents.push_back(std::make_unique<FakeComponent>(name, kind, caption));
    // The reference stays valid when later calls make the vector reallocate, because only the
    // owning pointers move and not the components. Tests rely on this when they add two components
    // and use both.
    return *FComponents.back();
  }

  std::string Caption = "English caption";

 private:
  std::string FClassName;
  std::vector<std::unique_ptr<FakeComponent>> FComponents;
};

class FormTranslationTest : public ::testing::Test {
 protected:
  void Translate(const std::string& identifier, const std::string& value, bool translated = true,
                 const std::string& section = "TMyDialog") {
    // The English text is the same placeholder for each item, as these tests look only at the
    // translated value and its flag.
    file.WriteValue(section, identifier, "English", value, translated);
  }
  TNavoLanguageFile file;
  FakeForm form{"TMyDialog"};
};

TEST_F(FormTranslationTest, CaptionAndButtonCaption) {
  FakeComponent& ok = form.Add("OKButton");
  Translate("TMyDialog.Caption", "Mein Dialog");
  Translate("TMyDialog.OKButton.Caption", "Gut");
  TranslateComponent(&form, &file);
  EXPECT_EQ(form.Caption, "Mein Dialog");
  EXPECT_EQ(ok.Properties["Caption"], "Gut");
  // count() is used because operator[] would itself insert an empty Hint.
  EXPECT_EQ(ok.Properties.count("Hint"), 0u);
}

TEST_F(FormTranslationTest, IdentifiersIgnoreAsciiCase) {
  FakeComponent& ok = form.Add("OKButton");
  // Section and identifier are both in lower case, while the form reports TMyDialog and OKButton.
  file.WriteValue("tmydialog", "tmydialog.okbutton.caption", "OK", "Gut", true);
  TranslateComponent(&form, &file);
  EXPECT_EQ(ok.Properties["Caption"], "Gut");
}

TEST_F(FormTranslationTest, UntranslatedOrEmptyValuesKeepEnglish) {
  FakeComponent& ok = form.Add("OKButton");
  FakeComponent& cancel = form.Add("CancelButton");
  Translate("TMyDialog.Caption", "Mein Dialog", false);
  Translate("TMyDialog.OKButton.Caption", "Gut", false);
  // Flagged as translated but empty: the flag alone must not blank a caption.
  Translate("TMyDialog.CancelButton.Caption", "", true);
  TranslateComponent(&form, &file);
  EXPECT_EQ(form.Caption, "English caption");
  EXPECT_TRUE(ok.Properties.empty());
  EXPECT_TRUE(cancel.Properties.empty());
}

// Going back to English, which has no file: the English that a language's translations
// replaced, translated onto the form, gives it its English back; an untranslated item of
// that language changed nothing and is left out.
TEST_F(FormTranslationTest, TheEnglishOriginalsOfALanguageTakeAFormBackToEnglish) {
  FakeComponent& ok = form.Add("OKButton");
  FakeComponent& cancel = form.Add("CancelButton");
  file.WriteValue("TMyDialog", "TMyDialog.Caption", "My dialog", "Mein Dialog", true);
  file.WriteValue("TMyDialog", "TMyDialog.OKButton.Caption", "OK", "Gut", true);
  file.WriteValue("TMyDialog", "TMyDialog.CancelButton.Caption", "Cancel", "Abbrechen", false);
  TranslateComponent(&form, &file);
  ASSERT_EQ(form.Caption, "Mein Dialog");
  const std::unique_ptr<TNavoLanguageFile> english = EnglishOriginals(file);
  ASSERT_EQ(english->Count(), 1);
  // Two of the three items remain, the caption and OKButton; the CancelButton item carried a false
  // flag.
  EXPECT_EQ(english->GetSection(0)->Count(), 2);
  TranslateComponent(&form, english.get());
  EXPECT_EQ(form.Caption, "My dialog");
  EXPECT_EQ(ok.Properties["Caption"], "OK");
  EXPECT_TRUE(cancel.Properties.empty());
}

TEST_F(FormTranslationTest, NoLanguageOrNoFormChangesNothing) {
  FakeComponent& ok = form.Add("OKButton");
  TranslateComponent(&form, nullptr);
  // The cast gives the null argument the form type, so the same function is called as in the line
  // above.
  TranslateComponent(static_cast<TTranslatableForm*>(nullptr), &file);
  EXPECT_EQ(form.Caption, "English caption");
  EXPECT_TRUE(ok.Properties.empty());
}

TEST_F(FormTranslationTest, OtherSectionsDoNotCount) {
  FakeComponent& ok = form.Add("OKButton");
  // The identifier fits the button exactly; only the section differs from the form's class name.
  Translate("TMyDialog.OKButton.Caption", "Gut", true, "TOtherDialog");
  TranslateComponent(&form, &file);
  EXPECT_TRUE(ok.Properties.empty());
}

TEST_F(FormTranslationTest, MemoKeepsUntranslatedLines) {
  FakeComponent& memo = form.Add("Notes", TTranslatableKind::tkMemo, false);
  memo.Lines = {"one", "two", "three"};
  Translate("TMyDialog.Notes.lines[0]", "eins");
  Translate("TMyDialog.Notes.lines[2]", "drei");
  Translate("TMyDialog.Notes.lines[3]", "vier");  // past the end: never asked for
  TranslateComponent(&form, &file);
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"eins", "two", "drei"}));
}

TEST_F(FormTranslationTest, FieldWithoutCaptionGetsOnlyItsHint) {
  FakeComponent& edit = form.Add("NameEdit", TTranslatableKind::tkOther, false);
  Translate("TMyDialog.NameEdit.Caption", "Name");
  Translate("TMyDialog.NameEdit.Hint", "Ihr Name");
  TranslateComponent(&form, &file);
  // The component refused the caption, and that refusal must not keep the hint from being applied.
  EXPECT_EQ(edit.Properties.count("Caption"), 0u);
  EXPECT_EQ(edit.Properties["Hint"], "Ihr Name");
}

TEST_F(FormTranslationTest, ComboKeepsItsSelection) {
  FakeComponent& combo = form.Add("Units", TTranslatableKind::tkComboBox, false);
  combo.Lines = {"metres", "feet", "inches"};
  // The selected item is also one that gets replaced, so the index has to survive a change to the
  // very line it points at.
  combo.Selected = 2;
  Translate("TMyDialog.Units.items[0]", "Meter");
  Translate("TMyDialog.Units.items[2]", "Zoll");
  TranslateComponent(&form, &file);
  EXPECT_EQ(combo.Lines, (std::vector<std::string>{"Meter", "feet", "Zoll"}));
  EXPECT_EQ(combo.Selected, 2);
  EXPECT_EQ(combo.Updating, 0);
}

TEST_F(FormTranslationTest, ComboIsRestoredWhenAReplacementFails) {
  FakeComponent& combo = form.Add("Units", TTranslatableKind::tkComboBox, false);
  combo.Lines = {"metres", "feet"};
  combo.Selected = 1;
  // Item 1 is the only one with a translation, so the refused write is the one the translation
  // needs.
  combo.FailAt = 1;
  Translate("TMyDialog.Units.items[1]", "Fuss");
  EXPECT_THROW(TranslateComponent(&form, &file), std::runtime_error);
  // The exception reaches the caller, yet the update count and the selection must already be back
  // to their earlier values.
  EXPECT_EQ(combo.Updating, 0);
  EXPECT_EQ(combo.Selected, 1);
}

TEST_F(FormTranslationTest, RadioGroupItemsOnlyForThePlatformGroup) {
  FakeComponent& platformGroup = form.Add("Kind", TTranslatableKind::tkRadioGroup);
  // Both groups hold lines, so the kind alone decides whether items are translated; the caption is
  // replaced for either kind.
  FakeComponent& suiteGroup = form.Add("Mode", TTranslatableKind::tkOther);
  platformGroup.Lines = {"A", "B"};
  suiteGroup.Lines = {"C", "D"};
  Translate("TMyDialog.Kind.items[1]", "Be");
  Translate("TMyDialog.Mode.items[0]", "Ce");
  Translate("TMyDialog.Mode.Caption", "Modus");
  TranslateComponent(&form, &file);
  EXPECT_EQ(platformGroup.Lines, (std::vector<std::string>{"A", "Be"}));
  EXPECT_EQ(suiteGroup.Lines, (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(suiteGroup.Properties["Caption"], "Modus");
}

TEST_F(FormTranslationTest, TranslatingTwiceAppliesTheSameValues) {
  FakeComponent& ok = form.Add("OKButton");
  Translate("TMyDialog.OKButton.Caption", "Gut");
  TranslateComponent(&form, &file);
  // Overwriting the caption between the runs shows that the second run writes again and does not
  // skip a component it has already handled.
  ok.Properties["Caption"] = "changed";
  TranslateComponent(&form, &file);
  EXPECT_EQ(ok.Properties["Caption"], "Gut");
}

TEST(SetStringPropertyTest, EmptyValueSetsNothing) {
  FakeComponent button("B", TTranslatableKind::tkOther);
  SetStringProperty(&button, "Caption", "");
  EXPECT_TRUE(button.Properties.empty());
  SetStringProperty(&button, "Caption", "X");
  EXPECT_EQ(button.Properties["Caption"], "X");
  // Passes by returning: a null component is accepted and ignored.
  SetStringProperty(nullptr, "Caption", "X");
}

}  // namespace
}  // namespace navo
