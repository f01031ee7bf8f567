// What a tank's tables are computed and written with in a model's reports: the project's
// hydrostatic settings, the model's decimals and coordinate order, and the look of its
// report tables.
#pragma once

namespace navo {

class TNavoShip;
struct TNavoTankTableSettings;

TNavoTankTableSettings TankTableSettings(const TNavoShip& Ship);

}  // namespace navo
