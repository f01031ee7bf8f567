// The thin-ship wave-resistance input file window: the grid of stations and waterlines
// the hull is cut into below the draught, with its offsets drawn as a body plan; the hull
// configuration, environment, speeds and wave cuts. Every typed value goes through its
// setter, which keeps it to the file's rules; the export command writes the file after OK.
#pragma once

#include <QWidget>

#include "exchange/model_files/michlet_file.h"
#include "controls/form_kit.h"

class QLabel;
class QRadioButton;
class QToolButton;

namespace navo {

class TNavoNumInput;
class TNavoShip;

// The offsets drawn as a body plan: each station on both sides of the hull centre (and
// of the second hull's for a multihull).
class TNavoMichletPreview : public QWidget {
 public:
  explicit TNavoMichletPreview(QWidget* Parent = nullptr) : QWidget(Parent) {}
  void SetHull(const TNavoMichletHull* Hull, float Draft, float Distance, bool Multihull);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  const TNavoMichletHull* FHull = nullptr;
  float FDraft = 0, FDistance = 0;
  bool FMultihull = false;
};

class TNavoMichletOutputDialog : public TNavoForm {
  Q_OBJECT

 public:
  explicit TNavoMichletOutputDialog(QWidget* Parent = nullptr);
  ~TNavoMichletOutputDialog() override;

  // Shows the window on Navoship filled from Input; true, with Input holding the values,
  // on OK.
  bool Execute(TNavoShip& Navoship, TNavoMichletInput& Input);
  void Prepare(TNavoShip& Navoship, const TNavoMichletInput& Input);
  const TNavoMichletInput& Input() const { return FInput; }
  const TNavoMichletHull& Hull() const { return FHull; }
  // Writes the file; false with the reason in Error.
  bool SaveToFile(const std::string& FileName, std::string& Error) const;

  void SetNumberOfStations(int32_t Value);
  void SetNumberOfWaterlines(int32_t Value);
  void SetDraft(float Value);
  void SetWaterDensity(float Value);
  void SetStartSpeed(float Value);
  void SetEndSpeed(float Value);
  void SetHulls(TNavoMichletHulls Value);
  void SetDistance(float Value);

  TNavoNumInput* Edit1 = nullptr;   // stations
  TNavoNumInput* Edit2 = nullptr;   // waterlines
  TNavoNumInput* Edit3 = nullptr;   // draught
  TNavoNumInput* Edit4 = nullptr;   // length, read-only
  TNavoNumInput* Edit5 = nullptr;   // volume, read-only
  TNavoNumInput* Distance = nullptr;
  TNavoNumInput* Edit6 = nullptr;   // g
  TNavoNumInput* Edit7 = nullptr;   // relative density
  TNavoNumInput* Edit8 = nullptr;   // viscosity, read-only
  TNavoNumInput* Edit9 = nullptr;   // water depth
  TNavoNumInput* Edit12 = nullptr;  // start speed
  TNavoNumInput* Edit13 = nullptr;  // end speed
  TNavoNumInput* Edit14 = nullptr;  // number of speeds
  TNavoNumInput* Edit15 = nullptr;  // R0
  TNavoNumInput* Edit16 = nullptr;  // R1
  TNavoNumInput* Edit17 = nullptr;  // beta
  TNavoNumInput* Edit18 = nullptr;  // Nr
  TNavoNumInput* Edit19 = nullptr;  // N beta
  TNavoNumInput* Edit20 = nullptr;  // X0
  TNavoNumInput* Edit21 = nullptr;  // X1
  TNavoNumInput* Edit22 = nullptr;  // Y0
  TNavoNumInput* Edit23 = nullptr;  // Y1
  TNavoNumInput* Edit24 = nullptr;  // N x
  TNavoNumInput* Edit25 = nullptr;  // N y
  QRadioButton* HullButtons[3] = {};
  QRadioButton* FrictionButtons[3] = {};
  QLabel* Label25 = nullptr;  // Froude number of the start speed
  QLabel* Label26 = nullptr;  // of the end speed
  TNavoMichletPreview* Preview = nullptr;
  QToolButton* OKButton = nullptr;
  QToolButton* CancelButton = nullptr;

 private:
  void Build();
  void Recompute();
  void ShowInput();
  void ReadInputs();
  std::string Froude(float Knots) const;

  TNavoShip* FNavoship = nullptr;
  TNavoMichletInput FInput;
  TNavoMichletHull FHull;
  QLabel* FUnitLabels[4] = {};  // draught, length, distance; volume
  bool FShowing = false;
};

}  // namespace navo
