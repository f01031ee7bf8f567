/*
 * Decides whether a window's typed fields are fit to be taken, and finds the words that name a
 * field in a message. The focused field commits its text first; then the window's fields are
 * searched for an enabled one without a value, and the first found is brought into view, reported
 * and focused. A field's name comes from a declared label, then from the nearest label to its
 * left, then from its accessible name and finally its objectName.
 */
#include "controls/commit_edit.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <climits>
#include <cstdlib>

#include "language/message_dialog.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// The label's words without its accelerator mark, a unit in brackets or a closing colon:
// "Length  (m)" names the field "Length".
std::string LabelText(const QLabel& Label) {
  QString text = Label.text().remove('&').trimmed();
  // Only the last bracket goes, and only when it ends the text: "Width (max) (mm)" becomes "Width
  // (max)".
  if (text.endsWith(')') && text.contains('(')) text = text.left(text.lastIndexOf('(')).trimmed();
  while (text.endsWith(':') || text.endsWith('.')) text.chop(1);
  return text.trimmed().toStdString();
}

// The label a form layout sets beside Field, or one whose buddy Field is.
const QLabel* DeclaredLabel(const QWidget& Field) {
  if (QWidget* parent = Field.parentWidget()) {
    if (auto* form = qobject_cast<QFormLayout*>(parent->layout()))
      if (auto* label = qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(&Field)))) return label;
    // A buddy label may sit in another panel than its field, so the whole window is searched, not
    // just the parent.
    for (const QLabel* label : Field.window()->findChildren<QLabel*>())
      if (label->buddy() == &Field) return label;
  }
  return nullptr;
}

// The nearest label left of Field on its line, in the same panel.
const QLabel* LabelBeside(const QWidget& Field) {
  const QWidget* parent = Field.parentWidget();
  if (parent == nullptr) return nullptr;
  const QRect field = Field.geometry();
  const QLabel* nearest = nullptr;
  int distance = INT_MAX;
  for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const QRect at = label->geometry();
    // Both rectangles are in the parent's coordinates, as the two are siblings. A label that
    // reaches past the field's left edge is not beside it.
    if (label->text().trimmed().isEmpty() || at.right() > field.left()) continue;
    if (std::abs(at.center().y() - field.center().y()) > field.height()) continue;
    // With the field at 100 and labels ending at 40 and 90, the distances are 60 and 10, so the
    // second wins. On a tie the label found first stays.
    if (field.left() - at.right() < distance) {
      distance = field.left() - at.right();
      nearest = label;
    }
  }
  return nearest;
}

// Shows the page that holds Field, wherever it lies in stacked pages or tabs.
void ShowPageOf(QWidget& Field) {
  // Climbs to the top and switches at each level, so a field on a page nested inside another page
  // is uncovered too.
  for (QWidget* child = &Field; child != nullptr && child->parentWidget() != nullptr;
       child = child->parentWidget())
    if (auto* pages = qobject_cast<QStackedWidget*>(child->parentWidget())) {
      // A QTabWidget keeps its pages in a stacked widget of its own; switching through the tab
      // widget keeps the tab bar in step with the page.
      if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()))
        tabs->setCurrentWidget(child);
      else
        pages->setCurrentWidget(child);
    }
}

}  // namespace

std::string FieldLabel(const QWidget& Field) {
  const QLabel* label = DeclaredLabel(Field);
  if (label == nullptr) label = LabelBeside(Field);
  // A label that is only punctuation, such as ":", strips to nothing and must not become the name.
  if (label != nullptr && !LabelText(*label).empty()) return LabelText(*label);
  if (!Field.accessibleName().isEmpty()) return Field.accessibleName().toStdString();
  return Field.objectName().toStdString();
}

std::string NoNumberText(const QWidget& Field) { return FormatUserString(1074, {FieldLabel(Field)}); }

bool CommitFocusedEdit(QWidget* window) {
  if (!window) return true;
  QWidget* focused = QApplication::focusWidget();
  // The focus may be in another window of the application; such a field is not committed here.
  if (focused && (focused == window || window->isAncestorOf(focused))) {
    auto* edit = dynamic_cast<TNavoCommittableEdit*>(focused);
    // On failure the focus is left where it is and the search below is skipped, so the user deals
    // with one problem at a time.
    if (edit && !edit->CommitEdit()) return false;
  }
  for (QWidget* field : window->findChildren<QWidget*>()) {
    auto* edit = dynamic_cast<TNavoCommittableEdit*>(field);
    // isEnabledTo ignores the state of window itself but respects disabled panels between it and
    // the field. Visibility is not tested, so fields on hidden pages count as well.
    if (edit == nullptr || !edit->HoldsNoValue() || !field->isEnabledTo(window)) continue;
    ShowPageOf(*field);
    MessageDialog(NoNumberText(*field), mtError, ButtonSet({mbOK}), 0);
    field->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

}  // namespace navo
