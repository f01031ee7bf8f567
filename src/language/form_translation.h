// Form translation: a form designed in English takes its texts from the current
// language file before it is shown. The texts of a form live in the section titled with
// its class name, under identifiers built from the class name, the component's name and
// the property. The form is seen through the small interfaces below, so this code knows
// nothing of the windowing system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace navo {

class TNavoLanguageFile;

// What form translation does with a component's lines or items.
enum class TTranslatableKind {
  tkOther,       // caption and hint only
  tkMemo,        // its lines are translated
  tkRadioGroup,  // the platform's radio group: its items are translated
  tkComboBox,    // its items are translated; the selection is kept
};

class TTranslatableComponent {
 public:
  virtual ~TTranslatableComponent() = default;

  virtual std::string Name() const = 0;
  virtual TTranslatableKind Kind() const { return TTranslatableKind::tkOther; }
  // Sets the string property called propName ("Caption", "Hint"); false when the
  // component has no such property that can be set by name.
  virtual bool SetStringProperty(const std::string& propName, const std::string& value) = 0;
  // The string property called propName as designed, or nothing when the component has
  // no such property (what a master file lists as the English text).
  virtual std::optional<std::string> GetStringProperty(const std::string& propName) const { return std::nullopt; }

  // The memo's lines or the list's items.
  virtual int32_t LineCount() const { return 0; }
  virtual std::string Line(int32_t index) const { return {}; }
  virtual void SetLine(int32_t index, const std::string& value) {}
  // The selected item of a combo box (-1 for none).
  virtual int32_t ItemIndex() const { return -1; }
  virtual void SetItemIndex(int32_t index) {}
  // Suspend and resume the repainting of a list while its items are replaced.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
};

class TTranslatableForm {
 public:
  virtual ~TTranslatableForm() = default;

  // The form's class name: the section of its texts and the start of every identifier.
  virtual std::string ClassName() const = 0;
  // The form's caption as designed (what a master file lists).
  virtual std::string Caption() const { return {}; }
  virtual void SetCaption(const std::string& caption) = 0;
  // The components the form owns, in the order they were added to it.
  virtual int32_t ComponentCount() const = 0;
  virtual TTranslatableComponent* Component(int32_t index) = 0;
};

// Applies the current language file's translations to the form; nothing happens without
// a current language file or without a form.
void TranslateComponent(TTranslatableForm* Component);
// The same with the language file given (none leaves the form as it is).
void TranslateComponent(TTranslatableForm* Component, const TNavoLanguageFile* languageFile);

// One designed text of a form under the identifier form translation looks it up by.
struct TFormText {
  std::string Identifier;
  std::string Text;
};

// The form's non-empty designed texts under the identifiers TranslateComponent reads, in
// the order it visits them: the form's caption, then per component its caption, its
// hint, and its lines or items.
std::vector<TFormText> DesignedTexts(TTranslatableForm& form);

// Sets the component's string property PropName to Value when Value is not empty and
// the component has such a property; otherwise does nothing.
void SetStringProperty(TTranslatableComponent* Component, const std::string& PropName, const std::string& Value);

// The translation of identifier in section: the item's translated value when the item is
// marked translated and the value is not empty, else "".
std::string ReadTranslation(const TNavoLanguageFile& file, const std::string& section, const std::string& identifier);

}  // namespace navo
