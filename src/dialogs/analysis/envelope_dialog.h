// The strength-envelope windows: one edits the project's list of permissible shear
// force and bending moment curves (choose an envelope, edit its points in a grid, add,
// copy and delete envelopes), the other asks for the type of a new envelope. Edits are
// live on the model; the command around the window holds its one undo step and puts the
// list back on Cancel. OK orders each envelope's points by position, as the strength
// judgement reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/standard_dialog.h"
#include "model/ship_units.h"

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace navo {

class TNavoEnvelope;
struct TNavoEnvelopeRows;
struct TNavoGridCell;
class TNavoShip;
class TNavoStringGrid;

class TNavoNewEnvelopeDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoNewEnvelopeDialog(QWidget* Parent = nullptr);
  // The nine types in their order, the first chosen; true for OK, the choice in Type.
  bool Execute(TNavoEnvelopeType& Type);

  QComboBox* ComboBox = nullptr;
};

class TNavoEnvelopeDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoEnvelopeDialog(QWidget* Parent = nullptr);

  // Fills the list and makes the last envelope active, as Execute does before showing.
  void Prepare(TNavoShip& Ship);
  // Shows the window modally; true for OK (the points then ordered by position).
  bool Execute(TNavoShip& Ship);
  // What OK does to the model: every envelope's points by ascending position.
  void SortAllPoints();

  TNavoEnvelope* ActiveEnvelope() const { return FActive; }
  void SetActiveEnvelope(TNavoEnvelope* Value);

  void NewEnvelopeExecute();
  void CopyEnvelopeExecute();
  void DeleteEnvelopeExecute();

  // Asks for a new envelope's type; by default the new-envelope window.
  std::function<bool(TNavoEnvelopeType& Type)> AskType;

  QComboBox* EnvelopeBox = nullptr;
  QAction* NewEnvelope = nullptr;
  QAction* CopyEnvelope = nullptr;
  QAction* DeleteEnvelope = nullptr;
  TNavoStringGrid* Grid = nullptr;

 private:
  void Build();
  void FillBox();
  void UpdateActions();
  // Adds an envelope of a chosen type (a copy of Source when given); null when the user
  // stopped.
  TNavoEnvelope* AddEnvelope(const TNavoEnvelope* Source);
  TNavoGridCell Cell(int32_t Col, int32_t Row) const;
  void SetCell(int32_t Col, int32_t Row, const std::string& Text);
  // The rows of the active envelope in the project's units.
  TNavoEnvelopeRows Rows() const;

  TNavoShip* FShip = nullptr;
  TNavoEnvelope* FActive = nullptr;
  bool FUpdating = false;
};

}  // namespace navo
