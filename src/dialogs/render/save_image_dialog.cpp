/*
 * Builds the picture size dialog and keeps its two size edits, the estimate and the file name in
 * step. Typed text is read through one clamping reader, so whatever is in an edit yields a usable
 * side. Typing refreshes only the estimate; leaving an edit rewrites it in clean form and works
 * out the other side from FRatio. Execute takes that ratio from the sizes in the edits, so callers
 * set both sizes before calling it and read them back afterwards.
 */
#include "dialogs/render/save_image_dialog.h"

#include <QFileDialog>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "controls/form_translation_qt.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "platform/number_format.h"
#include "render/render_types.h"

namespace navo {

namespace {

// Empty text does not parse and counts as 1. The value is clamped while still 64 bits wide, so
// narrowing it cannot wrap.
int32_t SideOf(const QLineEdit& Edit) {
  bool ok = false;
  const qlonglong value = Edit.text().toLongLong(&ok);
  if (!ok) return 1;
  return static_cast<int32_t>(std::clamp<qlonglong>(value, 1, kMaxExportSide));
}

// Clamping happens on the double, before the cast, because a lopsided aspect can give a result far
// beyond the allowed side or one that rounds to 0.
int32_t Side(double Value) {
  return static_cast<int32_t>(std::clamp(std::nearbyint(Value), 1.0, double{kMaxExportSide}));
}

}  // namespace

// The product is taken in long double, since two large sides would overflow 32 bits. For example
// 640 x 480 gives 900 and stays in kilobytes, while 1024 x 1024 gives 3072 and is shown as 3
// megabytes.
std::string ImageSizeEstimate(int32_t Width, int32_t Height) {
  const long double kilobytes = static_cast<long double>(Width) * Height * 3 / 1024;
  if (kilobytes > 1024) return FormatFixed(kilobytes / 1024, 18, 2) + " MB";
  return FormatFixed(kilobytes, 18, 0) + " KB";
}

TSaveImageDialog::TSaveImageDialog(QWidget* parent) : TNavoStandardDialog(parent, "TSaveImageDialog") {
  SetCaption(GetUserString(4221));
  resize(330, 150);
  const auto label = [this](const char* name, const QString& text, int x, int y, int w) {
    QLabel* l = Add<QLabel>(name, Panel2);
    l->setText(text);
    l->setGeometry(x, y, w, 21);
    return l;
  };
  // Digits only: no sign, no decimal separator, at most five of them.
  const auto digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), this);
  Label1 = label("Label1", UserText(713), 8, 8, 90);
  Edit1 = Add<QLineEdit>("Edit1", Panel2);
  Edit1->setGeometry(104, 8, 81, 21);
  Edit1->setValidator(digits);
  Label2 = label("Label2", UserText(4063), 192, 8, 60);
  Label3 = label("Label3", UserText(697), 8, 34, 90);
  Edit2 = Add<QLineEdit>("Edit2", Panel2);
  Edit2->setGeometry(104, 34, 81, 21);
  Edit2->setValidator(digits);
  Label4 = label("Label4", UserText(4063), 192, 34, 60);
  Label5 = label("Label5", UserText(4222), 8, 60, 90);
  Label6 = label("Label6", "", 104, 60, 120);
  Label7 = label("Label7", UserText(43), 8, 86, 90);
  Edit3 = Add<QLineEdit>("Edit3", Panel2);
  Edit3->setGeometry(104, 86, 185, 21);
  SpeedButton1 = Add<QToolButton>("SpeedButton1", Panel2);
  SpeedButton1->setText("...");
  SpeedButton1->setGeometry(294, 86, 23, 21);
  connect(Edit1, &QLineEdit::editingFinished, this, GuardedHandler([this] { WidthEditExit(); }));
  connect(Edit2, &QLineEdit::editingFinished, this, GuardedHandler([this] { HeightEditExit(); }));
  connect(Edit1, &QLineEdit::textChanged, this, GuardedHandler([this] { UpdateEstimate(); }));
  connect(Edit2, &QLineEdit::textChanged, this, GuardedHandler([this] { UpdateEstimate(); }));
  connect(SpeedButton1, &QToolButton::clicked, this, GuardedHandler([this] { Browse(); }));
  // These come last because each one refreshes the estimate, which reads both edits and writes
  // Label6.
  SetImageWidth(1);
  SetImageHeight(1);
}

int32_t TSaveImageDialog::ImageWidth() const { return SideOf(*Edit1); }
int32_t TSaveImageDialog::ImageHeight() const { return SideOf(*Edit2); }

void TSaveImageDialog::SetImageWidth(int32_t Value) {
  Edit1->setText(QString::number(std::clamp(Value, 1, kMaxExportSide)));
  UpdateEstimate();
}

void TSaveImageDialog::SetImageHeight(int32_t Value) {
  Edit2->setText(QString::number(std::clamp(Value, 1, kMaxExportSide)));
  UpdateEstimate();
}

std::string TSaveImageDialog::Filename() const { return Edit3->text().toStdString(); }
void TSaveImageDialog::SetFilename(const std::string& Value) { Edit3->setText(QString::fromStdString(Value)); }

void TSaveImageDialog::UpdateEstimate() {
  Label6->setText(QString::fromStdString(ImageSizeEstimate(ImageWidth(), ImageHeight())));
}

// With a ratio of 800 / 600, leaving the width at 400 sets the height to 300. Setting text in code
// does not emit editingFinished, so the two exit handlers never set each other off.
void TSaveImageDialog::WidthEditExit() {
  const int32_t width = ImageWidth();
  SetImageWidth(width);
  SetImageHeight(Side(width / FRatio));
}

void TSaveImageDialog::HeightEditExit() {
  const int32_t height = ImageHeight();
  SetImageHeight(height);
  SetImageWidth(Side(height * FRatio));
}

void TSaveImageDialog::Browse() {
  const std::filesystem::path current(Filename());
  const QString chosen = QFileDialog::getSaveFileName(this, QString::fromStdString(Caption()),
                                                      QString::fromStdString(current.string()), UserText(4223));
  if (!chosen.isEmpty()) Edit3->setText(chosen);
}

// ImageHeight is at least 1, so the division is always defined; the cast keeps it from being an
// integer division.
bool TSaveImageDialog::Execute() {
  FRatio = static_cast<double>(ImageWidth()) / ImageHeight();
  TranslateComponent(this);
  return ShowModal() == mrOk;
}

}  // namespace navo
