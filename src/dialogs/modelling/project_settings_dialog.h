// The project settings of a model on ten pages. The values of the plain controls are
// filled from the model and written back on OK (Fill and Apply); the draft marks, the
// tank names, the permeabilities and the logo change the model while the dialog is open,
// so the command around it keeps one undo step that Cancel restores.
#pragma once

#include <cstdint>
#include <string>

#include <QStringList>

#include "controls/standard_dialog.h"
#include "platform/value_types.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace navo {

class TNavo2DArrangement;
class TNavoColorDialog;
class TNavoNumInput;
class TNavoShip;
class TNavoStringGrid;

class TNavoProjectSettingsDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoProjectSettingsDialog(QWidget* Parent = nullptr);

  // Fills the controls from Ship, prepares the pages and shows the dialog on the page
  // asked for; true on OK, after the values went back into the model.
  bool Execute(TNavoShip& Navoship, int32_t ActivePageIndex);
  // Execute's steps around the modal loop, for driving the dialog without one.
  void Prepare(TNavoShip& Navoship, int32_t ActivePageIndex);
  // The controls' values into the model (the caller's part after OK).
  void Apply();

  // The values of the main-dimension and hydrostatics inputs, in the unit shown.
  double Length() const;
  void SetLength(double Value);  // also the midship while "Default at 0.5*L" is ticked
  double Beam() const;
  void SetBeam(double Value);
  double Draft() const;
  void SetDraft(double Value);
  double Mainframe() const;
  void SetMainframe(double Value);
  double Density() const;
  void SetDensity(double Value);
  double Coefficient() const;
  void SetCoefficient(double Value);
  double ShellThickness() const;
  void SetShellThickness(double Value);
  // Feet per metre while "Imperial" is chosen, else 1.
  double GetConversionFactor() const;
  double ConversionFactor() const { return FConversionFactor; }

  // The three number lists, read through their checks and written formatted.
  void GetHeelingAngles(TFloatArray& Data) const;
  void SetHeelingAngles(TFloatArray Data);
  void GetDamageHeelingAngles(TFloatArray& Data) const;
  void SetDamageHeelingAngles(TFloatArray Data);
  void GetBulkheads(TFloatArray& Data) const;
  void SetBulkheads(TFloatArray Data);

  // The check OK runs: false, after saying why, for values the model cannot take.
  bool ValuesValid();
  void UnitboxClick();
  void UpdateUnitLabels();
  void UpdateMenu();
  void UpdateLogo();
  // The logo's buttons; each acts on the model's logo at once.
  void BrowseLogo();
  void ClearLogo();
  void SaveLogo();
  // The criteria buttons: the library's editor in select mode, the choice stored in the
  // model at once (the command's undo step takes it back on Cancel).
  void IntactStabilityCriteriaExecute();
  void AdditionalCriteriaExecute();
  void GrainCriteriaExecute();
  void ContainerCriteriaExecute();
  void OpenTopCriteriaExecute();
  void DamageStabilityCriteriaExecute();
  void IntermediateCriteriaExecute();
  // "Edit" of the bending moment envelopes: the envelope windows under a step of their own.
  void EditEnvelopes();
  // "Edit" and "Crane arr.": the layout window of that drawing.
  void EditArrangementLayout(TNavo2DArrangement& Arrangement);
  // "Profile" and "Bodyplan": the loading computer's drawings read from a DXF file.
  void ImportProfile();
  void ImportBodyplan();
  // The grids and lists that show live parts of the model, filled again after a nested
  // editor that may have put the model back from its snapshot.
  void RefreshLiveParts();
  void UpdateObjectLists();
  void UpdateWeightGroups();
  void UpdateTanks();

  // ---- General ----
  QTabWidget* PageControl1 = nullptr;  // its tab bar hidden: PageList picks the page
  QListWidget* PageList = nullptr;
  QLineEdit *ProjectName = nullptr, *Designer = nullptr, *Comment = nullptr, *CreatedBy = nullptr;
  QLineEdit *HeaderText = nullptr, *FooterText = nullptr;
  QComboBox* Unitbox = nullptr;
  QCheckBox* ShadeUnderwater = nullptr;
  TNavoColorDialog* UnderwaterColor = nullptr;
  // ---- Main dimensions ----
  TNavoNumInput *LengthBox = nullptr, *BeamBox = nullptr, *DraftBox = nullptr, *MidShip = nullptr;
  QCheckBox* CheckBox2 = nullptr;  // "Default at 0.5*L"
  TNavoStringGrid* DraftmarksGrid = nullptr;
  // ---- Hydrostatics ----
  TNavoNumInput *DensityBox = nullptr, *AppendageBox = nullptr, *ShellThicknessBox = nullptr;
  QComboBox *CoefficientsBox = nullptr, *TrimBalancing = nullptr, *ShellModeBox = nullptr;
  QCheckBox* DisableCheck = nullptr;
  QCheckBox* HydrostaticFeatures[5] = {};
  QCheckBox* UseWave = nullptr;
  TNavoNumInput *WaveTop = nullptr, *WaveLength = nullptr, *WaveHeight = nullptr;
  // ---- Tanks, grain, dredger ----
  QComboBox *TankNames = nullptr, *StowageBox = nullptr, *HopperStabilityBox = nullptr, *HopperCalcBox = nullptr;
  // ---- Load cases ----
  QListWidget* HeelList = nullptr;
  TNavoNumInput* HeelInput = nullptr;
  QPushButton *AddHeel = nullptr, *DeleteHeel = nullptr;
  QRadioButton* HeelBox[3] = {};  // automatic, port, starboard
  QCheckBox *IncludeShiftOfCOG = nullptr, *FreeTrim = nullptr, *ShowLimits = nullptr, *CheckBox16 = nullptr;
  TNavoNumInput* ScaleBox[4] = {};  // min heel, min GZ, max heel, max GZ
  QLabel *IntactCriteria = nullptr, *AdditionalCriteria = nullptr, *DamageCriteria = nullptr;
  QLabel *IntermediateCriteria = nullptr, *GrainCriteria = nullptr, *ContainerCriteria = nullptr, *OpenTopCriteria = nullptr;
  QPushButton* OpenTopButton = nullptr;
  QPushButton *IntactButton = nullptr, *AdditionalButton = nullptr, *DamageButton = nullptr;
  QPushButton *IntermediateButton = nullptr, *GrainButton = nullptr, *ContainerButton = nullptr;
  // ---- Longitudinal strength ----
  TNavoNumInput* CalculationStepBox = nullptr;
  QPushButton* EnvelopesButton = nullptr;
  // ---- Damage stability ----
  QListWidget *DamageHeelList = nullptr, *BulkheadList = nullptr;
  TNavoNumInput *DamageHeelInput = nullptr, *BulkheadInput = nullptr;
  QPushButton *AddDamageHeel = nullptr, *DeleteDamageHeel = nullptr, *AddBulkhead = nullptr, *DeleteBulkhead = nullptr;
  QCheckBox *IntermediateStages = nullptr, *DetailedCriteria = nullptr;
  TNavoStringGrid* PermGrid = nullptr;
  // ---- Loadicator ----
  QCheckBox* LoadicatorFile = nullptr;
  QLineEdit *Identification = nullptr, *StoredIdentification = nullptr;
  QLabel *LogoPreview = nullptr, *LogoWidth = nullptr, *LogoHeight = nullptr;
  QPushButton *LogoBrowse = nullptr, *LogoClear = nullptr, *LogoSave = nullptr;
  QPushButton *ProfileButton = nullptr, *BodyplanButton = nullptr, *CargoEditButton = nullptr, *CraneButton = nullptr;
  TNavoNumInput* HatchHeightBox = nullptr;
  // Positions among the model's weight groups and tanks, as item data.
  QComboBox *HoldGroupBox = nullptr, *DefaultHoldBox = nullptr;
  TNavoStringGrid* ObjectGrid = nullptr;

 private:
  // The page list down the left side, from the pages' names.
  void ListPages();
  void BuildGeneralPages();
  void BuildStabilityPages();
  void BuildLoadicatorPage();
  void BindDraftmarksGrid();
  void BindPermGrid();
  void BindObjectGrid();
  void BuildLoadicatorButtons(QFormLayout* Form, QWidget* Page);
  void FillHolds();
  void ApplyHolds();
  // A list box with its input and Add and Delete, wired to its getter and setter.
  void BindList(QListWidget* List, TNavoNumInput* Input, QPushButton* Add, QPushButton* Delete,
                void (TNavoProjectSettingsDialog::*Get)(TFloatArray&) const,
                void (TNavoProjectSettingsDialog::*Set)(TFloatArray));
  void Fill();
  void UpdateDraftMarks();

  TNavoShip* FNavoship = nullptr;
  double FConversionFactor = 1.0;
};

// The settings dialogs' inputs, registered on Form under Name: a number input showing
// Decimals without a range test, a check box and a fixed list.
TNavoNumInput* NewNumberBox(TNavoForm& Form, const std::string& Name, QWidget* Parent, uint16_t Decimals);
QCheckBox* NewCheckBox(TNavoForm& Form, const std::string& Name, QWidget* Parent, const QString& Caption);
QComboBox* NewComboBox(TNavoForm& Form, const std::string& Name, QWidget* Parent, const QStringList& Items);

}  // namespace navo
