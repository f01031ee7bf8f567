/*
 * Puts translations from a language file into a form and its components, and lists the same form's
 * texts for a master file. Both walks go from the form's caption to each component's properties
 * and then its lines or items, building identifiers with the same helpers. When translating, each
 * identifier is looked up in the section titled with the form's class name, and an empty result
 * leaves the text on the form as it was. Nothing is kept between calls.
 */
#include "language/form_translation.h"

#include "language/language_file.h"
#include "language/language_loading.h"

namespace navo {

namespace {

// The identifiers of a form's texts; translating and listing both build them here, so a
// master file always names what translation looks up.
std::string ComponentPrefix(const std::string& form, const TTranslatableComponent& component) {
  return form + "." + component.Name();
}

std::string PropertyIdentifier(const std::string& prefix, const char* propName) { return prefix + "." + propName; }

// The index is zero-based and written in decimal: prefix "TMainForm.Memo1", kind "lines" and index
// 2 give "TMainForm.Memo1.lines[2]".
std::string LineIdentifier(const std::string& prefix, const char* kind, int32_t index) {
  return prefix + "." + kind + "[" + std::to_string(index) + "]";
}

// What a kind's lines are called in identifiers; null for kinds without translated lines.
const char* LinesName(TTranslatableKind kind) {
  switch (kind) {
    case TTranslatableKind::tkMemo:
      return "lines";
    case TTranslatableKind::tkRadioGroup:
    case TTranslatableKind::tkComboBox:
      return "items";
    case TTranslatableKind::tkOther:
      break;
  }
  return nullptr;
}

// The string properties every component may have, in the order they are translated.
constexpr const char* kProperties[] = {"Caption", "Hint"};

void AddText(std::vector<TFormText>& texts, std::string identifier, const std::string& text) {
  if (!text.empty()) texts.push_back({std::move(identifier), text});
}

// Replaces line or item i of a component with its translation, where there is one.
void TranslateLines(TTranslatableComponent& component, const TNavoLanguageFile& file, const std::string& section,
                    const std::string& prefix, const char* kind) {
  const int32_t count = component.LineCount();  // counted once: replacing never changes it
  for (int32_t i = 0; i < count; ++i) {
    const std::string value = ReadTranslation(file, section, LineIdentifier(prefix, kind, i));
    // An empty result means there is no usable translation, so the line keeps its present text; a
    // line can't be blanked through the language file.
    if (!value.empty()) component.SetLine(i, value);
  }
}

void TranslateComboBox(TTranslatableComponent& component, const TNavoLanguageFile& file, const std::string& section,
                       const std::string& prefix) {
  // Read before any item is replaced, since replacing items may disturb the selection.
  const int32_t selected = component.ItemIndex();
  component.BeginUpdate();
  try {
    TranslateLines(component, file, section, prefix, LinesName(TTranslatableKind::tkComboBox));
  } catch (...) {
    // A failed lookup or replacement must still resume repainting and restore the selection, in
    // the same order as the normal path, before the exception goes on to the caller.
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
  // An item not marked translated gives "" even when it holds a translated value, so callers need
  // only test for empty.
  return translated ? value : std::string();
}

void SetStringProperty(TTranslatableComponent* Component, const std::string& PropName, const std::string& Value) {
  if (!Component || Value.empty()) return;
  Component->SetStringProperty(PropName, Value);
}

// Without a current language file the pointer is null and the overload returns at once.
void TranslateComponent(TTranslatableForm* Component) { TranslateComponent(Component, CurrentLanguageFile()); }

void TranslateComponent(TTranslatableForm* Component, const TNavoLanguageFile* languageFile) {
  if (!Component || !languageFile) return;
  const TNavoLanguageFile& file = *languageFile;
  const std::string form = Component->ClassName();

  const std::string caption = ReadTranslation(file, form, PropertyIdentifier(form, "Caption"));
  if (!caption.empty()) Component->SetCaption(caption);

  for (int32_t index = 0; index < Component->ComponentCount(); ++index) {
    TTranslatableComponent* component = Component->Component(index);
    if (!component) continue;
    const std::string prefix = ComponentPrefix(form, *component);
    for (const char* property : kProperties) {
      SetStringProperty(component, property, ReadTranslation(file, form, PropertyIdentifier(prefix, property)));
    }
    // Tested before the general branch because LinesName also knows combo boxes, and that branch
    // would replace the items without keeping the selection.
    if (component->Kind() == TTranslatableKind::tkComboBox) {
      TranslateComboBox(*component, file, form, prefix);
    } else if (const char* lines = LinesName(component->Kind())) {
      TranslateLines(*component, file, form, prefix, lines);
    }
  }
}

std::vector<TFormText> DesignedTexts(TTranslatableForm& form) {
  const std::string name = form.ClassName();
  std::vector<TFormText> texts;
  AddText(texts, PropertyIdentifier(name, "Caption"), form.Caption());
  for (int32_t index = 0; index < form.ComponentCount(); ++index) {
    const TTranslatableComponent* component = form.Component(index);
    if (!component) continue;
    const std::string prefix = ComponentPrefix(name, *component);
    for (const char* property : kProperties) {
      if (auto text = component->GetStringProperty(property)) AddText(texts, PropertyIdentifier(prefix, property), *text);
    }
    const char* lines = LinesName(component->Kind());
    if (!lines) continue;
    const int32_t count = component->LineCount();
    // Blank lines are left out but still counted, so "A", "", "B" are listed under [0] and [2],
    // the indexes TranslateLines asks for.
    for (int32_t i = 0; i < count; ++i) AddText(texts, LineIdentifier(prefix, lines, i), component->Line(i));
  }
  return texts;
}

}  // namespace navo
