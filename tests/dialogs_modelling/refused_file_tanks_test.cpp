// A refused file leaves the open model's tanks as the user built them. On the default hull
// of a new model, five tanks typed into the tank editor (a box clear of the hull, a double
// bottom with an open top and a wing tank cut by the hull, two cylinders) and drawn in the
// hull windows are saved; a file whose box tank holds a density or a damage permeability
// that is no number is refused; the model, drawn again and saved again, gives the same
// bytes, round after round.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/tanks/tank_edit_dialog.h"
#include "foundation/file_buffer.h"
#include "platform/ui.h"
#include "ship/record_patterns.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "support/modal_steps.h"
#include "support/scratch_folder.h"
#include "tanks/box_compartment.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"

namespace navo {
namespace {

QString Metres(double Value) { return QString::number(Value, 'f', 3); }

// The bytes of a saved model file as they are read: without the compression.
std::vector<uint8_t> FileRecord(const std::string& Name) {
  TNavoFileBuffer file;
  file.LoadFromFile(Name);
  if (file.Compressed()) file.Decompress();
  return {file.ValidBytes().begin(), file.ValidBytes().end()};
}

void WriteUncompressed(const std::string& Name, const std::vector<uint8_t>& Bytes) {
  TNavoFileBuffer file;
  file.Add(std::span<const uint8_t>(Bytes));
  ASSERT_TRUE(file.SaveToFile(Name));
}

// The name of the last tank whose description is stored before At, to say where bytes differ.
std::string TankBefore(const std::vector<uint8_t>& Bytes, size_t At) {
  std::string found = "before the tanks";
  for (const char* name : {"Plain box", "Double bottom", "Wing", "Cylinder 1", "Cylinder 2"}) {
    const int64_t where = test::Find(Bytes, test::StringPattern(name));
    if (where >= 0 && static_cast<size_t>(where) < At) found = name;
  }
  return found;
}

class RefusedFileTanks : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(1280, 800);
    form.show();
    form.StartNewModel();
  }

  // Every hull window paints: the views build what they draw, the tanks among it.
  void DrawHullWindows() {
    QApplication::processEvents();
    for (TNavoHullWindow* window : form.HullWindows()) window->grab();
    QApplication::processEvents();
  }

  std::vector<uint8_t> Saved(const std::string& Name) {
    const std::string file = folder.File(Name);
    EXPECT_TRUE(form.Edit().File_Save(file));
    return FileRecord(file);
  }

  // The five tanks, typed into the tank editor opened from the menu, then OK.
  void BuildFiveTanksInTheEditor() {
    TNavoShip& ship = form.NavoShip();
    T3DCoordinate min, max;
    ship.HullExtents(min, max);
    const double length = max.X - min.X, depth = max.Z - min.Z, half = max.Y;
    const auto x = [&](double Share) { return Metres(min.X + Share * length); };
    const auto z = [&](double Share) { return Metres(min.Z + Share * depth); };
    bool edited = false;
    form.UpdateMenu();
    test::WithModal([this] { form.Action("EditTanks")->trigger(); }, [&](QDialog* W) {
      ASSERT_NE(W, nullptr);
      auto& d = static_cast<TNavoTankEditDialog&>(*W);
      const auto newTank = [&d](const char* Name) {
        d.NewTank->trigger();
        auto* tank = dynamic_cast<TNavoTank*>(d.ActiveItem());
        EXPECT_NE(tank, nullptr);
        d.LabelEdited(d.FindNode(tank), Name);
        return tank;
      };
      const auto box = [&](const char* Name, TNavoCompartmentSide Side, bool Clip, bool OpenTop, const QString& Aft,
                           const QString& Forward, const QString& Inside, const QString& Outside, const QString& Bottom,
                           const QString& Top) {
        TNavoTank* tank = newTank(Name);
        if (tank == nullptr) return;
        d.SetActiveItem(tank->Compartment(0));
        if (d.CheckBox1->isChecked() != Clip) d.CheckBox1->click();
        if (d.CheckBox4->isChecked() != OpenTop) d.CheckBox4->click();
        d.SideBox->setCurrentIndex(Side);
        emit d.SideBox->activated(Side);
        test::TypeLine(*d.Bounds[bbAft], Aft);
        test::TypeLine(*d.Bounds[bbForward], Forward);
        test::TypeLine(*d.Bounds[bbBreadthTopAftInside], Inside);
        test::TypeLine(*d.Bounds[bbBreadthTopAftOutside], Outside);
        test::TypeLine(*d.Bounds[bbHeightTopAftInside], Bottom);  // the bottom of a simple box
        test::TypeLine(*d.Bounds[bbHeightTopAftOutside], Top);
      };
      box("Plain box", csCenter, false, false, x(0.30), x(0.40), Metres(0), Metres(0.1 * half), z(0.50), z(0.60));
      box("Double bottom", csCenter, true, true, x(0.20), x(0.70), Metres(0), "S", z(0.0), z(0.15));
      box("Wing", csPort, true, false, x(0.25), x(0.65), Metres(0.5 * half), "S", z(0.15), z(0.60));
      for (int32_t i = 0; i < 2; ++i) {
        TNavoTank* tank = newTank(i == 0 ? "Cylinder 1" : "Cylinder 2");
        if (tank == nullptr) return;
        d.SetActiveItem(tank);
        d.NewExtrusionCompartment->trigger();
        auto* cylinder = dynamic_cast<TNavoTankExtrusionCompartment*>(d.ActiveItem());
        ASSERT_NE(cylinder, nullptr);
        // The box the new tank came with goes; the cylinder's curves as its windows take them.
        d.SetActiveItem(tank->Compartment(0));
        d.DeleteActiveItem();
        ASSERT_EQ(tank->NumberOfCompartments(), 1);
        const double r = (0.05 + 0.02 * i) * depth, zc = min.Z + (0.45 + 0.15 * i) * depth;
        const double x0 = min.X + (0.75 + 0.05 * i) * length, x1 = x0 + 0.1 * length;
        TNavoTankExtrusionCurve& section = cylinder->TrvCurve();
        section.Points.clear();
        constexpr int32_t kSides = 16;
        for (int32_t k = 0; k <= kSides / 2; ++k) {
          const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * k / kSides;
          const double y = k == 0 || k == kSides / 2 ? 0.0 : r * std::cos(a);
          section.Add(static_cast<float>(y), static_cast<float>(zc + r * std::sin(a)));
        }
        cylinder->AftCurve().Points.clear();
        cylinder->AftCurve().Add(static_cast<float>(x0), static_cast<float>(zc - r));
        cylinder->AftCurve().Add(static_cast<float>(x0), static_cast<float>(zc + r));
        cylinder->FrontCurve().Points.clear();
        cylinder->FrontCurve().Add(static_cast<float>(x1), static_cast<float>(zc - r));
        cylinder->FrontCurve().Add(static_cast<float>(x1), static_cast<float>(zc + r));
        cylinder->SetBuild(false);
        d.SetActiveItem(cylinder);
        if (d.CheckBox1->isChecked()) d.CheckBox1->click();
      }
      d.ViewportRedraw();
      d.OKButton->click();
      edited = true;
    });
    ASSERT_TRUE(edited);
    ASSERT_EQ(ship.TankList().NumberOfTanks(), 5);
    for (int32_t i = 0; i < 5; ++i) {
      TNavoTank& tank = *ship.TankList().Tank(i);
      EXPECT_GT(tank.GetMaxVolume(), 0.0f) << tank.GetDescription();
      EXPECT_FALSE(tank.GetError()) << tank.GetDescription();
    }
    EXPECT_GE(ship.TankList().Tank(1)->Compartment(0)->OpenPoints().size(), 4u) << "the double bottom's open rim";
  }

  test::ScratchFolder folder{"navo_refused_file_tanks"};
  ScopedHeadlessUi ui;
  TMainForm form;
};

TEST_F(RefusedFileTanks, ARefusedFileLeavesTheSavedBytesOfTanksCutByTheHull) {
  BuildFiveTanksInTheEditor();
  // The preview is a picture of the views as they are at the save, not of the model.
  form.NavoShip().ProjectSettings().FSavePreview = false;
  DrawHullWindows();
  const std::vector<uint8_t> before = Saved("five.nbm");
  const int64_t named = test::Find(before, test::StringPattern("Plain box"));
  ASSERT_GT(named, 0);
  // Description, empty abbreviation, colour, then the density and the damage permeability.
  const size_t density = static_cast<size_t>(named) + 4 + 9 + 4 + 4;
  float stored = 0;
  std::memcpy(&stored, before.data() + density, 4);
  ASSERT_EQ(stored, 1.0f);
  int32_t round = 0;
  for (const size_t at : {density, density + 4})
    for (int32_t again = 0; again < 2; ++again, ++round) {
      std::vector<uint8_t> damaged = before;
      const float none = std::numeric_limits<float>::quiet_NaN();
      std::memcpy(damaged.data() + at, &none, 4);
      const std::string file = folder.File("damaged.nbm");
      WriteUncompressed(file, damaged);
      EXPECT_FALSE(form.OpenModel(file));
      DrawHullWindows();
      const std::vector<uint8_t> after = Saved("again" + std::to_string(round) + ".nbm");
      const auto diff = std::mismatch(after.begin(), after.end(), before.begin(), before.end());
      const size_t where = static_cast<size_t>(diff.first - after.begin());
      EXPECT_TRUE(after == before) << "field at " << at << ", round " << round << ": differs at " << where << " of "
                                   << after.size() << "/" << before.size() << ", in "
                                   << TankBefore(before, where);
    }
}

}  // namespace
}  // namespace navo
