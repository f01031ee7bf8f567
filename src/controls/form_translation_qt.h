// Form translation for the suite's Qt forms: each component a form registered is seen
// through the translatable-component interface, by what kind of widget it is.
#pragma once

#include <memory>
#include <vector>

#include "language/form_translation.h"

class QObject;

namespace navo {

class TNavoForm;
class TNavoLanguageFile;

// The form and its registered components, as form translation walks them.
class TQtTranslatableForm : public TTranslatableForm {
 public:
  explicit TQtTranslatableForm(TNavoForm& form);
  ~TQtTranslatableForm() override;

  std::string ClassName() const override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  int32_t ComponentCount() const override;
  TTranslatableComponent* Component(int32_t index) override;

 private:
  TNavoForm& FForm;
  std::vector<std::unique_ptr<TTranslatableComponent>> FComponents;
};

// The component adapter for one object (a widget or an action) under its component name.
std::unique_ptr<TTranslatableComponent> MakeTranslatableComponent(QObject* object, const std::string& name);

// Translates the form from the current language file (nothing without one or without a form).
void TranslateComponent(TNavoForm* form);
void TranslateComponent(TNavoForm* form, const TNavoLanguageFile* languageFile);

}  // namespace navo
