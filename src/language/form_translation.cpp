#include "language/form_translation.h"

#include "language/language_file.h"
#include "language/language_loading.h"

namespace navo {

namespace {

// Replaces line or item i of a component with its translation, where there is one.
void TranslateLines(TTranslatableComponent& component, const TNavoLanguageFile& file, const std::string& section,
                    const std::string& prefix, const char* kind) {
  const int32_t count = component.LineCount();  // counted once: replacing never changes it
  for (int32_t i = 0; i < count; ++i) {
    const std::string value = ReadTranslation(file, section, prefix + "." + kind + "[" + std::to_string(i) + "]");
    if (!value.empty()) component.SetLine(i, value);
  }
}

void TranslateComboBox(TTranslatableComponent& component, const TNavoLanguageFile& file, const std::string& section,
                       const std::string& prefix) {
  const int32_t selected = component.ItemIndex();
  component.BeginUpdate();
  try {
    TranslateLines(component, file, section, prefix, "items");
  } catch (...) {
    component.EndUpdate();
    component.SetItemIndex(selected);
    throw;
  }
  component.EndUpdate();
  component.SetItemIndex(selected);
}

}  // namespace

std::string ReadTranslation(const TNavoLanguageFile& file, const std::string& section, const std::string& identifier) {
  std::string original;
  bool translated = false;
  std::string value = file.ReadValue(section, identifier, original, translated);
  return translated ? value : std::string();
}

void SetStringProperty(TTranslatableComponent* Component, const std::string& PropName, const std::string& Value) {
  if (!Component || Value.empty()) return;
  Component->SetStringProperty(PropName, Value);
}

void TranslateComponent(TTranslatableForm* Component) { TranslateComponent(Component, CurrentLanguageFile()); }

void TranslateComponent(TTranslatableForm* Component, const TNavoLanguageFile* languageFile) {
  if (!Component || !languageFile) return;
  const TNavoLanguageFile& file = *languageFile;
  const std::string form = Component->ClassName();

  const std::string caption = ReadTranslation(file, form, form + ".Caption");
  if (!caption.empty()) Component->SetCaption(caption);

  for (int32_t index = 0; index < Component->ComponentCount(); ++index) {
    TTranslatableComponent* component = Component->Component(index);
    if (!component) continue;
    const std::string prefix = form + "." + component->Name();
    SetStringProperty(component, "Caption", ReadTranslation(file, form, prefix + ".Caption"));
    SetStringProperty(component, "Hint", ReadTranslation(file, form, prefix + ".Hint"));
    switch (component->Kind()) {
      case TTranslatableKind::tkMemo:
        TranslateLines(*component, file, form, prefix, "lines");
        break;
      case TTranslatableKind::tkRadioGroup:
        TranslateLines(*component, file, form, prefix, "items");
        break;
      case TTranslatableKind::tkComboBox:
        TranslateComboBox(*component, file, form, prefix);
        break;
      case TTranslatableKind::tkOther:
        break;
    }
  }
}

}  // namespace navo
