// The moveable-object list window's two grids, without widgets: a row per object (its
// kind, default position, layers or tank, weight, centre and extent, whether it may be
// discharged) and a row per position (its point, rotation and flags).
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"

namespace navo {

class TNavoMoveableObject;
class TNavoMoveableObjectPosition;

enum class TMoveableObjectCol : int32_t {
  Number,
  Description,
  Type,
  Position,
  Source,
  Destination,
  Tank,
  Weight,
  VerticalCentre,
  LongitudinalCentre,
  TransverseCentre,
  AftBoundary,
  ForwardBoundary,
  Discharge,
  Count,
};
inline constexpr TGridColumnRule kMoveableObjectColumns[] = {
    {0, 0.05f, taRightJustify},   {298, 0.25f, taLeftJustify},  {299, 0.20f, taRightJustify},
    {852, 0.20f, taRightJustify}, {262, 0.25f, taRightJustify}, {260, 0.25f, taRightJustify},
    {345, 0.25f, taRightJustify}, {36, 0.10f, taRightJustify},  {303, 0.10f, taRightJustify},
    {301, 0.10f, taRightJustify}, {302, 0.10f, taRightJustify}, {438, 0.10f, taRightJustify},
    {439, 0.10f, taRightJustify}, {719, 0.10f, taCenter},
};

// The text of Col in Object's row, the grid's row Row.
std::string MoveableObjectText(const TNavoMoveableObject& Object, TMoveableObjectCol Col, int32_t Row);
// The description, weight and centre are typed; the extent unless a tank gives it.
bool MoveableObjectEditable(const TNavoMoveableObject& Object, TMoveableObjectCol Col);
// Stores Value typed into Col of Object; false for a column that takes no number.
bool SetMoveableObjectValue(TNavoMoveableObject& Object, TMoveableObjectCol Col, float Value);
// The look of a cell of grid row Row, showing Object (null for the header row or a row
// without one); HasPositions: the list has positions to choose from.
void MoveableObjectLook(const TNavoMoveableObject* Object, TMoveableObjectCol Col, int32_t Row, bool HasPositions,
                        TNavoGridCell& Look);

enum class TMoveablePositionCol : int32_t {
  Number,
  Description,
  VerticalCentre,
  LongitudinalCentre,
  TransverseCentre,
  RotationX,
  RotationY,
  RotationZ,
  Multiple,
  UpdateHolds,
  Discharged,
  Count,
};
inline constexpr TGridColumnRule kMoveablePositionColumns[] = {
    {0, 0.05f, taRightJustify},   {298, 0.25f, taLeftJustify},  {303, 0.10f, taRightJustify},
    {301, 0.10f, taRightJustify}, {302, 0.10f, taRightJustify}, {0, 0.10f, taRightJustify},
    {0, 0.10f, taRightJustify},   {0, 0.10f, taRightJustify},   {827, 0.05f, taCenter},
    {826, 0.05f, taCenter},       {719, 0.05f, taCenter},
};

std::string MoveablePositionHeader(TMoveablePositionCol Col);
std::string MoveablePositionText(const TNavoMoveableObjectPosition& Position, TMoveablePositionCol Col, int32_t Row);
// The description, point and rotation are typed; the flags are ticked.
bool MoveablePositionEditable(TMoveablePositionCol Col);
// Stores Value typed into Col of Position; false for a column that takes no number.
bool SetMoveablePositionValue(TNavoMoveableObjectPosition& Position, TMoveablePositionCol Col, float Value);
// ListUpdatesHolds: the list updates holds at all (else that flag is greyed).
void MoveablePositionLook(const TNavoMoveableObjectPosition* Position, TMoveablePositionCol Col, int32_t Row,
                          bool ListUpdatesHolds, TNavoGridCell& Look);
// Flips the flag of Col; false for a column without one or a flag that cannot change.
bool ToggleMoveablePositionFlag(TNavoMoveableObjectPosition& Position, TMoveablePositionCol Col, bool ListUpdatesHolds);

}  // namespace navo
