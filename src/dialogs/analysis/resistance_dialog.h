// The resistance window: the inputs of the ship's resistance module on three pages
// (general: speeds, water, methods, display; hull; appendages) beside the graph of the
// methods compared, redrawn after every change. Each input group is enabled while one of
// the methods that use it is ticked and its own condition holds. The window writes into
// the module as the user types; the command around it keeps the run as one undo step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;

namespace navo {

class TNavoCheckListBox;
class TNavoNumInput;
class TNavoResistanceModule;
class TNavoShip;

// The most speeds a range typed in the window may give.
inline constexpr int64_t kMaxResistanceDialogSpeeds = 1000;

class TNavoResistanceDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoResistanceDialog(QWidget* Parent = nullptr);
  ~TNavoResistanceDialog() override;

  // Steps of Execute before the window shows: unit labels, the hull's data when taken
  // from the model, the controls and the graph.
  void Prepare(TNavoShip& Ship);
  // Shows the window modally on Ship; true for OK.
  bool Execute(TNavoShip& Ship);
  // Writes every control from the module, then applies the enabling rules.
  void UpdateData();
  void SetControls();
  void DrawGraph();
  // The ticked methods as bits 0 (Holtrop & Mennen) to 4 (Kaper).
  int32_t SelectedMethods() const;
  // The input named so ("DraftBox", "NavoNumInput10"...); null when there is none.
  TNavoNumInput* Input(const std::string& Name) const;
  // Whether the group of the named input or check box (caption, input and unit) is enabled.
  bool GroupEnabled(const std::string& Name) const;
  int32_t GraphDraws() const { return FGraphDraws; }

  QTabWidget* PageControl = nullptr;
  TNavoCheckListBox* ListBox = nullptr;
  QButtonGroup* RadioGroup1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // extract data from model
  QCheckBox* CheckBox2 = nullptr;  // extract transom data
  QCheckBox* CheckBox3 = nullptr;  // extract bulb data
  QCheckBox* CheckBox4 = nullptr;  // estimate entrance angle
  QCheckBox* CheckBox5 = nullptr;  // show datapoints
  QComboBox* ComboBox1 = nullptr;  // stern type
  QLabel* Image1 = nullptr;        // the graph
  QSplitter* Splitter1 = nullptr;
  QToolButton* ReportButton = nullptr;

 protected:
  void FormResize() override;

 private:
  struct TGroup;
  void Build();
  QWidget* BuildPage(int32_t Page);
  void AfterSet(TGroup& Group);
  void SetSpeed(TGroup& Group);
  void FlagChanged(QCheckBox* Box);
  void ReportExecute();
  TNavoResistanceModule& Module() const;

  TNavoShip* FShip = nullptr;
  std::vector<TGroup> FGroups;
  int32_t FGraphDraws = 0;
  bool FUpdating = false;
};

}  // namespace navo
