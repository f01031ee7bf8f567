// The three small dialogs that edit a table of one stability criterion: the pairs of
// draft and required GM of a damaged-GM trim, the named draughts of a draft criterion,
// and the wind speed by height of a wind criterion. Each works on a private copy that
// goes back to the caller only on OK; a read-only one (locked or built-in criterion)
// shows the table and refuses every change. Cells take "," or "." as decimal point; a
// cell that is no finite number says "Invalid value" and keeps its value.
// InstallCriterionTableDialogs makes them the criteria's edit operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/standard_dialog.h"
#include "geometry/coordinates.h"
#include "stability/angle_criteria.h"
#include "stability/gm_criteria.h"

namespace navo {

class TNavoStringGrid;

// What the three share: the grid with a header row and a row-number column, insertion
// and deletion of rows, and the refusal of edits when read-only.
class TNavoCriterionTableDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  TNavoCriterionTableDialog(QWidget* Parent, const std::string& ClassName, const std::vector<float>& Widths,
                            bool RightAligned);
  TNavoStringGrid* Grid = nullptr;
  // Row count := entries + 1, repaint.
  void UpdateData();

 protected:
  // Shows the dialog on the copy; true when it ended with OK.
  bool Run(bool ReadOnly);
  virtual int32_t Entries() const = 0;
  virtual std::string HeaderText(int32_t Col) const = 0;
  // The entry's cell, its row number included.
  virtual std::string CellText(int32_t Col, int32_t Entry) const = 0;
  virtual bool CellEditable(int32_t Col) const = 0;
  // Stores a typed text; one that is no value leaves the value.
  virtual void SetCell(int32_t Col, int32_t Entry, const std::string& Text) = 0;
  virtual void InsertEntry(int32_t Entry) = 0;
  // Whether an entry may go (the GM pairs and the draughts keep their last one).
  virtual bool CanDelete() const { return true; }
  virtual void DeleteEntry(int32_t Entry) = 0;
  bool FReadOnly = false;
};

class TNavoCriteriaGMValuesDialog : public TNavoCriterionTableDialog {
  Q_OBJECT

 public:
  explicit TNavoCriteriaGMValuesDialog(QWidget* Parent = nullptr);
  bool Execute(TNavoDamagedTrimArray& Data, bool ReadOnly = false);
  TNavoDamagedTrimArray FData;

 protected:
  int32_t Entries() const override { return FData.NDrafts(); }
  bool CanDelete() const override { return FData.NDrafts() > 1; }
  std::string HeaderText(int32_t Col) const override;
  std::string CellText(int32_t Col, int32_t Entry) const override;
  bool CellEditable(int32_t Col) const override;
  void SetCell(int32_t Col, int32_t Entry, const std::string& Text) override;
  void InsertEntry(int32_t Entry) override;
  void DeleteEntry(int32_t Entry) override;
};

class TNavoCriteriaDraughtSettingsDialog : public TNavoCriterionTableDialog {
  Q_OBJECT

 public:
  explicit TNavoCriteriaDraughtSettingsDialog(QWidget* Parent = nullptr);
  bool Execute(std::vector<TNavoDraughtSetting>& Data, bool ReadOnly = false);
  std::vector<TNavoDraughtSetting> FData;

 protected:
  int32_t Entries() const override { return static_cast<int32_t>(FData.size()); }
  bool CanDelete() const override { return FData.size() > 1; }
  std::string HeaderText(int32_t Col) const override;
  std::string CellText(int32_t Col, int32_t Entry) const override;
  bool CellEditable(int32_t Col) const override;
  void SetCell(int32_t Col, int32_t Entry, const std::string& Text) override;
  void InsertEntry(int32_t Entry) override;
  void DeleteEntry(int32_t Entry) override;
};

class TNavoCriteriaWindSpeedDialog : public TNavoCriterionTableDialog {
  Q_OBJECT

 public:
  explicit TNavoCriteriaWindSpeedDialog(QWidget* Parent = nullptr);
  // Rho: air density, Cd: drag coefficient; speeds in m/s, shown in knots.
  bool Execute(TNavo2DCoordinateArray& Data, float Rho, float Cd, bool ReadOnly = false);
  TNavo2DCoordinateArray FData;
  float FRho = 0.0f;
  float FCd = 0.0f;

 protected:
  int32_t Entries() const override { return static_cast<int32_t>(FData.size()); }
  std::string HeaderText(int32_t Col) const override;
  std::string CellText(int32_t Col, int32_t Entry) const override;
  bool CellEditable(int32_t Col) const override;
  void SetCell(int32_t Col, int32_t Entry, const std::string& Text) override;
  void InsertEntry(int32_t Entry) override;
  void DeleteEntry(int32_t Entry) override;
};

// Makes the three dialogs the criteria's table edit operations.
void InstallCriterionTableDialogs();

}  // namespace navo
