// The editor of one list of moveable objects: the objects (point loads, tanks and hull
// layers that move between locations) on one page, the locations they can stand at on
// the other. Both grids edit the list live, Cancel included, so every edit marks the
// model changed and places the objects again in the load cases that carry them.
#pragma once

#include <cstdint>
#include <string>

#include "controls/standard_dialog.h"

class QComboBox;
class QTabWidget;

namespace navo {

class TNavoMoveableObject;
class TNavoMoveableObjectList;
class TNavoMoveableObjectPosition;
class TNavoStringGrid;
enum class TMoveableObjectCol : int32_t;
enum class TMoveablePositionCol : int32_t;

class TNavoMoveableObjectListDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoMoveableObjectListDialog(QWidget* Parent = nullptr);

  // Shows List modally; true on OK.
  bool Execute(TNavoMoveableObjectList& List);
  // Execute's step before the modal loop.
  void Prepare(TNavoMoveableObjectList& List);
  void UpdateObjects();
  void UpdatePositions();
  TNavoMoveableObject* ObjectOfRow(int32_t Row) const;
  TNavoMoveableObjectPosition* PositionOfRow(int32_t Row) const;

  QTabWidget* PageControl = nullptr;
  TNavoStringGrid* ObjectGrid = nullptr;
  TNavoStringGrid* PositionGrid = nullptr;

 private:
  void BindObjectGrid();
  void BindObjectGridRows();
  // The drop-down of a type, position, layer or tank cell, and the user's choice in it.
  void OfferObjectChoices(TMoveableObjectCol Col, int32_t Row, QComboBox* Combo);
  void ObjectChosen(TMoveableObjectCol Col, int32_t Row, QComboBox* Combo);
  void BindPositionGrid();
  // Each false when the text changed nothing (a refused number, a locked boundary).
  bool SetObjectText(TNavoMoveableObject& Object, TMoveableObjectCol Col, const std::string& Text);
  bool SetPositionText(TNavoMoveableObjectPosition& Position, TMoveablePositionCol Col, const std::string& Text);
  void ObjectEdited(TNavoMoveableObject& Object, int32_t Row);
  void PositionEdited(TNavoMoveableObjectPosition& Position, int32_t Row);

  TNavoMoveableObjectList* FObjectList = nullptr;
  // The row last copied with Ctrl+C: an object or a location, or neither.
  TNavoMoveableObject* FClipboardObject = nullptr;
  TNavoMoveableObjectPosition* FClipboardPosition = nullptr;
};

}  // namespace navo
