// The text import of tanks and load cases: the file is parsed and checked whole, and
// only then does it replace the model's tanks.
#include <fstream>
#include <sstream>

#include "foundation/user_string_format.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_text_file.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

// The position of the hull layer with identification number Id; -1 for none.
int32_t LayerPosition(const TNavoShip& Ship, int32_t Id) {
  for (int32_t i = 0; i < Ship.Surface().NumberOfLayers(); ++i)
    if (Ship.Surface().GetLayer(i)->LayerID() == Id) return i;
  return -1;
}

// Why the file's first load item that its item's setters would refuse is refused, at
// its line; empty when every item is taken. Checked before anything changes, so a
// refused file leaves the model as it was.
std::string ItemRefusal(const TNavoTankTextFile& File, int32_t& Line) {
  for (const TNavoTextLoadCase& loadCase : File.LoadCases)
    for (const TNavoTextLoadItem& item : loadCase.Items) {
      const T3DCoordinate& g = item.CentreOfGravity;
      const float centre[3] = {g.X, g.Y, g.Z};
      for (int k = 0; k < 3; ++k)
        if (!kItemCentreRules[k].Accepts(centre[k])) {
          Line = item.CentreLine;
          return TankTextLineRefusal(Line, RefusalText(kItemCentreRules[k], centre[k]));
        }
      if (!kItemWeightRule.Accepts(item.Weight)) {
        Line = item.WeightLine;
        return TankTextLineRefusal(Line, RefusalText(kItemWeightRule, item.Weight));
      }
    }
  return {};
}

}  // namespace

bool TNavoTankList::ImportVantreliaTanks(const std::filesystem::path& FileName, TNavoTankTextImportReport& Report) {
  std::ifstream file(FileName, std::ios::binary);
  std::ostringstream text;
  if (!file || !(text << file.rdbuf())) {
    Report = {};
    Report.Message = FormatUserString(2628, {FileName.filename().string()});
    return false;
  }
  if (ImportVantreliaTankText(text.str(), Report)) return true;
  Report.Message = FileName.filename().string() + ": " + Report.Message;
  return false;
}

bool TNavoTankList::ImportVantreliaTankText(std::string_view Text, TNavoTankTextImportReport& Report) {
  // A group, tank or port the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  Report = {};
  TNavoTankTextFile file;
  if (!ParseTankTextFile(Text, file, Report.Line, Report.Message)) return false;
  if (Report.Message = ItemRefusal(file, Report.Line); !Report.Message.empty()) return false;
  // The file replaces the tanks and the load cases: what refers to the old tanks lets go
  // of them before they are freed.
  TNavoLoadCaseList& loadCases = FOwner->LoadCases();
  loadCases.Clear();
  for (const auto& tank : FItems) ReleaseTank(*tank);
  Clear();
  for (const TNavoTextTank& read : file.Tanks) {
    TNavoTank* tank = AddNewTank();
    tank->SetDescription(read.Description);
    tank->SetColor(read.Color);
    tank->SetAbbreviation(read.Abbreviation);
    tank->SetRelativeDensity(read.RelativeDensity);
    tank->SetDamagePermeability(read.DamagePermeability);
    for (const T3DCoordinate& p : read.SoundingPipe) tank->SoundingPipe().AddPoint(p);
    for (const TNavoTextCompartment& c : read.Compartments) {
      auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(c.Type));
      box->SetDescription(c.Description);
      box->SetPermeability(c.Permeability);
      box->SetSign(c.Sign);
      box->SetCompartmentSide(c.Side);
      box->SetClipShell(c.ClipShell);
      for (int32_t id : c.Layers)
        if (const int32_t layer = LayerPosition(*FOwner, id); layer >= 0) box->AddLayer(layer);
      box->SetUseAllLayers(c.UseAllLayers);
      for (int32_t b = 0; b < kBoxBoundCount; ++b) box->StoreBound(static_cast<TNavoBoxBound>(b), c.Bounds[static_cast<size_t>(b)]);
      box->SetBuild(false);
    }
  }
  Report.Tanks = NumberOfTanks();
  if (file.HasLoadCases) {
    TNavoLoadCaseListOptions& options = loadCases.CalculationOptions();
    options.SetAngles(file.HeelAngles);
    options.SetIncludeShiftOfCOG(file.IncludeShiftOfCOG);
    options.SetHydrostaticsHeel(file.HydrostaticsHeel);
  }
  for (const TNavoTextLoadCase& read : file.LoadCases) AddTextLoadCase(read);
  Report.LoadCases = loadCases.NumberOfLoadCases();
  FOwner->UpdateDamageStability();
  FOwner->SetFileChanged(true);
  FOwner->Redraw();
  return true;
}

void TNavoTankList::AddTextLoadCase(const TNavoTextLoadCase& Read) {
  TNavoLoadCaseList& loadCases = FOwner->LoadCases();
  TNavoLoadCase* lc = loadCases.AddLoadCase(std::make_unique<TNavoLoadCase>(&loadCases));
  lc->SetDescription(Read.Description);
  for (const TNavoTextLoadItem& read : Read.Items) {
    TNavoLoadCaseItem* item = lc->NewItem(read.ItemType);
    item->SetDescription(read.Description);
    item->SetCentreOfGravity(read.CentreOfGravity);
    // Only the kinds that hold tanks take the file's; the weight of such an item is
    // bounded by its tanks, which it therefore needs first.
    if (IsTankKind(read.ItemType))
      for (int32_t index : read.Tanks) item->AddTank(Tank(index));
    item->SetWeight(read.Weight);
  }
}

}  // namespace navo
