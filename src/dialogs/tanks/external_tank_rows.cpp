/*
 * Gathers the figures of one external tank into a plain row record, then turns that record into
 * grid cells. The cell function works from the record alone, so it needs neither the ship nor the
 * mesh.
 */
#include "dialogs/tanks/external_tank_rows.h"

#include "foundation/user_strings.h"
#include "geometry/mesh/poly_mesh.h"
#include "loading/solver/report_text.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_external.h"

namespace navo {

TNavoExternalTankRow ExternalTankRowOf(const TNavoShip& Ship, TNavoTankExternal& Tank) {
  TNavoPolyMesh& mesh = Tank.Surface();
  if (!mesh.Build()) mesh.Rebuild();
  T3DCoordinate min{}, max{};
  // Without points both corners keep their equal start values, so all three sizes come out as 0.
  if (mesh.NumberOfPoints() > 0) mesh.Extents(min, max);
  TNavoExternalTankRow row;
  row.Description = Tank.Description();
  row.Used = Ship.TankList().ExternalTankCount(&Tank);
  row.Volume = mesh.Closed() ? mesh.MaxVolume() : 0.0f;
  row.Size = {max.X - min.X, max.Y - min.Y, max.Z - min.Z};
  row.VolumeDecimals = Ship.WeightDecimals();
  return row;
}

TNavoGridCell ExternalTankCell(TNavoExternalTankColumn Column, int32_t Row, const TNavoExternalTankRow* Tank) {
  using C = TNavoExternalTankColumn;
  if (Row == 0) {
    // One string number per column in enum order. Number has the placeholder 0 and an empty
    // heading, and Count would index past the end, so the condition below keeps both from being
    // looked up.
    static const int32_t heads[ColumnCount<C>()] = {0, 298, 692, 848, 979, 350, 698, 713, 697};
    return HeaderRowCell(Column != C::Number && Column != C::Count ? GetUserString(heads[ColumnIndex(Column)]) : "");
  }
  TNavoGridCell cell;
  // Relies on the enum order: Load and every column after it are right-aligned, also in a row
  // without a tank because this comes before the null test.
  if (ColumnIndex(Column) >= ColumnIndex(C::Load)) cell.Align = taRightJustify;
  if (Tank == nullptr) return cell;
  switch (Column) {
    case C::Number: cell.Text = std::to_string(Row); break;
    case C::Description:
      cell.Text = Tank->Description;
      cell.Editable = true;
      break;
    case C::Load:
    case C::Edit:
      cell.Kind = ctButtonEnabled;
      cell.Caption = Column == C::Load ? "..." : ">";
      break;
    case C::Used: cell.Text = std::to_string(Tank->Used); break;
    case C::Volume: cell.Text = report_text::Number(Tank->Volume, Tank->VolumeDecimals); break;
    case C::Length: cell.Text = report_text::Number(Tank->Size.X, 3); break;
    case C::Width: cell.Text = report_text::Number(Tank->Size.Y, 3); break;
    case C::Height: cell.Text = report_text::Number(Tank->Size.Z, 3); break;
    case C::Count: break;
  }
  return cell;
}

}  // namespace navo
