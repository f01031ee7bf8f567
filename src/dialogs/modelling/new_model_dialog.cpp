/*
 * Builds a form of five number edits and a units box and turns their text into the input of the
 * new-model command. The widgets are the sole store of the values: the getters parse the text
 * afresh on every call and give 0 for text that is no number, while the setters write formatted
 * text back. Fields are addressed by index throughout, in the order columns, rows, length,
 * breadth, draft. Execute passes the fields through getters and setters before showing, and OK
 * closes the dialog once ValuesValid has accepted both the text and the values.
 */
#include "dialogs/modelling/new_model_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <charconv>
#include <cmath>
#include <string>

#include "commands/edit/modelling_commands.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/number_format.h"

namespace navo {

namespace {

// The keys a plain number edit takes: digits, minus and either decimal point.
QValidator* NumberKeys(QObject* Parent) {
  // The pattern limits the characters, not their order, so "1-2" can still be typed and the
  // parsers have to judge it. Parent owns the validator.
  return new QRegularExpressionValidator(QRegularExpression("[-0-9.,]*"), Parent);
}

bool ParseFloat(const QLineEdit& Edit, float& Value) { return ValidFloat(Edit.text().toStdString(), Value); }

// from_chars stops at the first character it cannot use, so the end pointer is compared as well:
// "12.5" reads as 12, stops at the point and is refused. Value may already hold that 12, so
// callers must go by the result.
bool ParseCount(const QLineEdit& Edit, int32_t& Value) {
  const std::string text = Edit.text().trimmed().toStdString();
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, Value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

TNavoNewModelDialog::TNavoNewModelDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoNewModelDialog") {
  SetCaption(GetUserString(3931));
  auto* layout = new QFormLayout(Panel2);
  const int32_t captions[5] = {3932, 3933, 698, 3934, 326};
  // Caption, starting text and edit share the index i: 0 and 1 are whole counts, 2 to 4 are sizes
  // with decimals.
  const char* values[5] = {"6", "5", "12.00", "3.7", ".5"};
  for (int32_t i = 0; i < 5; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 1), Panel2);
    label->setText(UserText(captions[i]));
    FEdits[i] = Add<QLineEdit>("Edit" + std::to_string(i + 1), Panel2);
    FEdits[i]->setText(values[i]);
    FEdits[i]->setValidator(NumberKeys(FEdits[i]));
    layout->addRow(label, FEdits[i]);
  }
  auto* units = Add<QLabel>("Label6", Panel2);
  units->setText(UserText(3935));
  FComboBox1 = Add<QComboBox>("ComboBox1", Panel2);
  FComboBox1->addItems({UserText(3843), UserText(3846)});
  FComboBox1->setCurrentIndex(0);
  layout->addRow(units, FComboBox1);
  // OK closes only when the values can make a hull.
  disconnect(OKButton, nullptr, this, nullptr);
  // With the button's earlier connections to this dialog removed, a refused entry leaves the
  // dialog open for correction.
  connect(OKButton, &QToolButton::clicked, this, GuardedHandler([this] {
            if (ValuesValid()) OKButtonClick();
          }));
  resize(380, 260);
}

int32_t TNavoNewModelDialog::NCols() const {
  int32_t value = 0;
  return ParseCount(*FEdits[0], value) ? value : 0;
}
// Raises anything below 3 to 3, so a field that parsed to 0 comes back as 3. The floor applies to
// values written here; what the user types afterwards is judged by ValuesValid.
void TNavoNewModelDialog::SetNCols(int32_t Value) { FEdits[0]->setText(QString::number(std::max(Value, 3))); }
int32_t TNavoNewModelDialog::NRows() const {
  int32_t value = 0;
  return ParseCount(*FEdits[1], value) ? value : 0;
}
void TNavoNewModelDialog::SetNRows(int32_t Value) { FEdits[1]->setText(QString::number(std::max(Value, 3))); }

float TNavoNewModelDialog::Length() const {
  float value = 0;
  return ParseFloat(*FEdits[2], value) ? value : 0.0f;
}
void TNavoNewModelDialog::SetLength(float Value) { FEdits[2]->setText(QString::fromStdString(FormatFixed(Value, 7, 3))); }
float TNavoNewModelDialog::Breadth() const {
  float value = 0;
  return ParseFloat(*FEdits[3], value) ? value : 0.0f;
}
void TNavoNewModelDialog::SetBreadth(float Value) { FEdits[3]->setText(QString::fromStdString(FormatFixed(Value, 7, 3))); }
float TNavoNewModelDialog::Draft() const {
  float value = 0;
  return ParseFloat(*FEdits[4], value) ? value : 0.0f;
}
void TNavoNewModelDialog::SetDraft(float Value) { FEdits[4]->setText(QString::fromStdString(FormatFixed(Value, 7, 3))); }
int32_t TNavoNewModelDialog::Units() const { return FComboBox1->currentIndex(); }
// Any value but 1 selects the first entry, so an unexpected number cannot leave the box without a
// selection.
void TNavoNewModelDialog::SetUnits(int32_t Value) { FComboBox1->setCurrentIndex(Value == 1 ? 1 : 0); }

// Replaces unreadable text with a number before the user sees it: an empty count reads as 0 and is
// written back as 3. The units box always holds one of its entries and needs no such pass.
bool TNavoNewModelDialog::Execute() {
  SetNCols(NCols());
  SetNRows(NRows());
  SetLength(Length());
  SetBreadth(Breadth());
  SetDraft(Draft());
  return ShowModal() == mrOk;
}

// Does no checking of its own: an unreadable field arrives as 0. Use the result after Execute has
// returned true or ValuesValid has passed.
TNavoNewModelInput TNavoNewModelDialog::Input() const {
  TNavoNewModelInput input;
  input.NCols = NCols();
  input.NRows = NRows();
  input.Length = Length();
  input.Breadth = Breadth();
  input.Draft = Draft();
  input.Units = Units() == 1 ? fuImperial_FT : fuMetric_M;
  return input;
}

void TNavoNewModelDialog::SetInput(const TNavoNewModelInput& Value) {
  SetNCols(Value.NCols);
  SetNRows(Value.NRows);
  SetLength(Value.Length);
  SetBreadth(Value.Breadth);
  SetDraft(Value.Draft);
  SetUnits(Value.Units == fuImperial_FT ? 1 : 0);
}

bool TNavoNewModelDialog::ValuesValid() {
  const auto refuse = [this](int32_t Field, const std::string& Why) {
    MessageDialog(Why, mtError, ButtonSet({mbOK}), 0);
    FEdits[Field]->setFocus();
    FEdits[Field]->selectAll();
    return false;
  };
  // The text is parsed here before Input is used, because the getters would pass bad text off as
  // 0. The first field that fails gets the message and the focus.
  for (int32_t i = 0; i < 5; ++i) {
    int32_t count = 0;
    float size = 0.0f;
    if (!(i < 2 ? ParseCount(*FEdits[i], count) : ParseFloat(*FEdits[i], size))) return refuse(i, GetUserString(222) + "!");
  }
  const TNavoNewModelInput input = Input();
  const std::string refusal = TNavoModellingCommands::ValidateNewModel(input);
  if (refusal.empty()) return true;
  // Picks the field to focus. With 1 column it is field 0; with 6 columns and 1 row it is field 1;
  // with both counts in range the refusal concerns the sizes, and the focus goes to the first of
  // them, the length.
  const bool counts = input.NCols < 2 || input.NRows < 2 || input.NCols > TNavoModellingCommands::kMaxNewModelPoints ||
                      input.NRows > TNavoModellingCommands::kMaxNewModelPoints;
  return refuse(counts ? (input.NCols < 2 || input.NCols > TNavoModellingCommands::kMaxNewModelPoints ? 0 : 1) : 2, refusal);
}

}  // namespace navo
