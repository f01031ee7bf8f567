/*
 * Asks for the settings of a 2D DXF export in a modal dialog. The constructor lays out the fields
 * and connects the unit list and the browse button; Execute then copies the caller's settings into
 * the fields, shows the dialog and copies them back only on OK. The getters and setters between
 * them normalise the values, so the caller receives a usable folder prefix and segment length.
 */
#include "dialogs/modelling/dxf_export_2d_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "exchange/model_files/dxf_exports.h"
#include "controls/num_input.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"

namespace navo {

TNavoDXFExport2DDialog::TNavoDXFExport2DDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoDXFExport2DDialog") {
  SetCaption(GetUserString(3839));
  auto* form = new QFormLayout(Panel2);
  auto* segmentRow = new QHBoxLayout;
  FSegment = Add<TNavoNumInput>("Edit1", Panel2);
  FSegment->SetValidate(false);
  FSegment->SetDecimals(5);
  FSegment->SetValue(0.1L);
  FUnitLabel = Add<QLabel>("Label2", Panel2);
  FUnitLabel->setText(UserText(4063));
  segmentRow->addWidget(FSegment);
  segmentRow->addWidget(FUnitLabel);
  form->addRow(UserText(3840), segmentRow);
  auto* folderRow = new QHBoxLayout;
  FFolder = Add<QLineEdit>("Edit3", Panel2);
  FFolder->setReadOnly(true);
  FBrowse = Add<QPushButton>("SpeedButton1", Panel2);
  FBrowse->setText("...");
  FBrowse->setToolTip(UserText(3841));
  folderRow->addWidget(FFolder);
  folderRow->addWidget(FBrowse);
  form->addRow(UserText(3842), folderRow);
  FUnits = Add<QComboBox>("ComboBox1", Panel2);
  FUnits->addItems({UserText(3843), UserText(3844), UserText(3845), UserText(3846), UserText(3847)});
  FUnits->setCurrentIndex(0);
  form->addRow(UserText(3848), FUnits);
  FIndividual = Add<QCheckBox>("CheckBox1", Panel2);
  FIndividual->setText(UserText(3849));
  form->addRow(FIndividual);
  QObject::connect(FUnits, &QComboBox::currentIndexChanged, this, [this](int) { UpdateUnitLabel(); });
  QObject::connect(FBrowse, &QPushButton::clicked, this, [this] { Browse(); });
}

std::string TNavoDXFExport2DDialog::ExportDirectory() const {
  std::string folder = FFolder->text().toStdString();
  // "/tmp/out" becomes "/tmp/out/", but an empty folder stays empty, since a lone "/" would mean
  // the root directory.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

void TNavoDXFExport2DDialog::SetExportDirectory(const std::string& Value) {
  FFolder->setText(QString::fromStdString(Value));
}

float TNavoDXFExport2DDialog::SegmentLength() const {
  // The lower limit is applied again on reading, because the field may have been edited since
  // SetSegmentLength filled it.
  return std::max(static_cast<float>(FSegment->Value()), kMinDXFSegmentLength);
}

void TNavoDXFExport2DDialog::SetSegmentLength(float Value) {
  FSegment->SetValue(std::max(Value, kMinDXFSegmentLength));
}

void TNavoDXFExport2DDialog::UpdateUnitLabel() { FUnitLabel->setText(FUnits->currentText()); }

void TNavoDXFExport2DDialog::Browse() {
  const QString title = QString::fromStdString(GetUserString(209) + ":");
  const QString chosen = QFileDialog::getExistingDirectory(this, title, FFolder->text());
  std::error_code error;
  // A cancelled chooser returns an empty string and keeps the old folder; with the error code
  // is_directory answers false for an unreadable path where it would otherwise throw.
  if (!chosen.isEmpty() && std::filesystem::is_directory(chosen.toStdString(), error)) FFolder->setText(chosen);
}

bool TNavoDXFExport2DDialog::Execute(TNavoDXFExport2DInput& Input) {
  SetExportDirectory(Input.ExportDirectory);
  SetSegmentLength(Input.SegmentLength);
  // Limits the preset to the five entries of the list: 7 selects the last one, -1 the first.
  FUnits->setCurrentIndex(std::clamp(Input.Unit, 0, 4));
  FIndividual->setChecked(Input.IndividualFiles);
  // Called directly because the list signals only a changed index: presetting the unit already
  // selected would leave the old label text.
  UpdateUnitLabel();
  if (ShowModal() != mrOk) return false;
  Input.ExportDirectory = ExportDirectory();
  Input.SegmentLength = SegmentLength();
  Input.Unit = FUnits->currentIndex();
  Input.IndividualFiles = FIndividual->isChecked();
  return true;
}

}  // namespace navo
