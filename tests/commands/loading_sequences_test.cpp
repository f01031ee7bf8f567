// Seeded random sequences of what a user does to the coaster of the version before in one
// program: point moves (some with nothing selected), a scale there and back, tank bounds
// and fills typed in the windows (some refused), a precision and the units there and back,
// solves, Undo, Redo, Save at the model's version and at 4.39, and Open. After every step:
// - a solve changes no byte of the model;
// - a refused step (nothing to move, a fill beyond full) changes no byte, no undo step and
//   not the changed flag;
// - a step taken back (precision, units, scale) gives the figures before it;
// - Undo and Redo give the bytes of the step they name, and an Undo right after a step
//   the bytes before that step;
// - a saved file opened in a program of its own gives the saving program's figures.
// A failing sequence is shrunk to its shortest failing form, which the failure lists.
//
// CI runs the seeds of kSeeds. NAVO_LOADING_SEQUENCES=<count> runs that many more
// sequences from the seed NAVO_LOADING_SEED (default 1000), for instance
//   NAVO_LOADING_SEQUENCES=50 NAVO_LOADING_SEED=7 test_commands --gtest_filter='LoadingSequences.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "coaster_loading.h"
#include "commands/edit/modelling_commands.h"
#include "commands/files/file_commands.h"
#include "commands/loading/loading_commands.h"
#include "commands/tanks/tank_commands.h"
#include "commands_fixture.h"
#include "foundation/value_rules.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "ship/undo_object.h"
#include "support/model_state.h"
#include "whole_model_steps.h"

namespace navo::test {
namespace {

enum class TStep {
  MovePoint, MoveNothing, ScaleThereAndBack, TankBound, Fill, FillRefused, Precision, PrecisionThereAndBack,
  UnitsThereAndBack, Solve, Undo, Redo, Save, Save439, Open, Count
};
const char* const kStepNames[] = {"move point", "move nothing", "scale z there and back", "tank bound", "fill",
                                  "fill refused", "precision", "precision there and back", "units there and back",
                                  "solve", "undo", "redo", "save", "save at 4.39", "open"};

struct TCommand {
  TStep Step;
  int32_t A = 0;  // a point, a tank, a precision
  float V = 0;    // a distance, a fill
  std::string Text() const {
    std::ostringstream out;
    out << kStepNames[static_cast<int>(Step)] << " (" << A << ", " << V << ")";
    return out.str();
  }
};

std::vector<TCommand> RandomSequence(uint32_t Seed, int32_t Length) {
  std::mt19937 random(Seed);
  // Undo and Redo come often: they are where what was recorded is read back.
  const std::vector<int32_t> weights = {3, 1, 1, 2, 3, 1, 1, 1, 1, 2, 4, 2, 1, 1, 1};
  std::discrete_distribution<int32_t> kind(weights.begin(), weights.end());
  std::vector<TCommand> sequence;
  for (int32_t i = 0; i < Length; ++i) {
    TCommand c{static_cast<TStep>(kind(random))};
    c.A = static_cast<int32_t>(random() % 1000);
    c.V = static_cast<float>(random() % 1000) / 1000.0f;
    sequence.push_back(c);
  }
  return sequence;
}

// One program with the coaster open, the commands driven as the menus and windows do.
class TProgram {
 public:
  explicit TProgram(const std::string& File) : FEdit(TNavoEdit::OfShip(FShip)) {
    FEdit.SetDialogs(&FDialogs);
    FOpened = FEdit.Files().File_Load(File);
  }
  TNavoShip& Ship() { return FShip; }
  TNavoEdit& Edit() { return FEdit; }
  TScriptedSettingsDialogs& Dialogs() { return FDialogs; }
  bool Opened() const { return FOpened; }

 private:
  TNavoShip FShip;
  TNavoEdit& FEdit;
  TScriptedSettingsDialogs FDialogs;
  bool FOpened = false;
};

std::vector<uint8_t> Bytes(const TNavoFileBuffer& Data) {
  TNavoFileBuffer copy;
  copy.Add(Data.ValidBytes());
  copy.SetCompressed(Data.Compressed());
  if (copy.Compressed()) copy.Decompress();
  return {copy.ValidBytes().begin(), copy.ValidBytes().end()};
}

// What an undo step taken now would record.
std::vector<uint8_t> SnapshotBytes(TNavoEdit& Edit) { return Bytes(Edit.CreatePendingUndoObject("")->UndoData()); }

// Departure solved, and every item's content in every case: what a load case is worth.
std::vector<TCaseFigures> Figures(TNavoShip& Ship) {
  std::vector<TCaseFigures> all{SolvedFigures(*Ship.LoadCases().GetLoadCase(0))};
  for (int32_t c = 1; c < Ship.LoadCases().NumberOfLoadCases(); ++c) {
    TNavoLoadCase& lc = *Ship.LoadCases().GetLoadCase(c);
    TCaseFigures f;
    for (int32_t i = 0; i < lc.Count(); ++i) {
      TNavoLoadCaseItem& item = *lc.GetItem(i);
      f.Weights.push_back(item.Weight());
      f.Fills.push_back(IsCalculatedTankKind(item.LoadItemType()) ? item.TankProperties().FillPercentage : 0.0);
    }
    all.push_back(f);
  }
  return all;
}

class TSequenceRun {
 public:
  TSequenceRun(const std::string& Coaster, ScratchFolder& Folder) : FCoaster(Coaster), FFolder(Folder) {}

  // Empty when every step kept its invariants; else the step and what broke.
  std::string Run(const std::vector<TCommand>& Sequence) {
    FProgram = std::make_unique<TProgram>(FCoaster);
    if (!FProgram->Opened()) return "the coaster does not open";
    FSaved.clear();
    FLastStepBefore.reset();
    for (size_t i = 0; i < Sequence.size(); ++i) {
      const std::string broken = Take(Sequence[i]);
      if (!broken.empty()) return "step " + std::to_string(i) + " " + Sequence[i].Text() + ": " + broken;
    }
    return "";
  }

 private:
  TNavoShip& Ship() { return FProgram->Ship(); }
  TNavoEdit& Edit() { return FProgram->Edit(); }
  TNavoLoadCaseItem* TankItem(int32_t Case, int32_t Tank) {
    TNavoLoadCase& lc = *Ship().LoadCases().GetLoadCase(Case);
    for (int32_t i = 0; i < lc.Count(); ++i)
      if (lc.GetItem(i)->GetTank(0) == Ship().TankList().Tank(Tank)) return lc.GetItem(i);
    return nullptr;
  }

  std::string Take(const TCommand& C) {
    // A point is picked before it is moved: its step records it picked.
    TNavoSubdivisionSurface& surface = Ship().Surface();
    if (C.Step == TStep::MovePoint || C.Step == TStep::MoveNothing) surface.Clearselection();
    if (C.Step == TStep::MovePoint) surface.GetControlPoint(C.A % surface.NumberOfControlPoints())->SetSelected(true);
    const TModelState before = ModelState(Ship());
    const std::vector<uint8_t> snapshot = SnapshotBytes(Edit());
    const int32_t steps = Ship().UndoCount();
    std::string broken;
    switch (C.Step) {
      case TStep::MovePoint:
        Edit().Modelling().Point_MoveSelected({0, 0, -0.1f - 0.5f * C.V});
        break;
      case TStep::MoveNothing:
        Edit().Modelling().Point_MoveSelected({0, 0, -0.1f - 0.5f * C.V});
        return Unchanged(before);
      case TStep::ScaleThereAndBack:
        return ThereAndBack(
            [&] { Edit().Modelling().Model_Scale({1, 1, 0.8f}, false, true); },
            [&] { Edit().Modelling().Model_Scale({1, 1, 1.25f}, false, true); }, 2e-3);
      case TStep::TankBound: {
        const int32_t tank = C.A % Ship().TankList().NumberOfTanks();
        const bool forward = C.A % 2 == 0;
        FProgram->Dialogs().ModelDialogAnswers.push_back([&](TNavoShip& S) {
          auto* box = static_cast<TNavoTankBoxCompartment*>(S.TankList().Tank(tank)->Compartment(0));
          const float was = *box->BoundNumber(forward ? bbForward : bbAft);
          const float now = was + (forward ? 1.0f : -1.0f) * (0.5f + 2.0f * C.V);
          return box->SetBound(forward ? bbForward : bbAft, std::to_string(now)).empty();
        });
        Edit().Tanks().Tank_Edit();
        break;
      }
      case TStep::Fill: {
        const int32_t lc = C.A % 2, tank = (C.A / 2) % Ship().TankList().NumberOfTanks();
        const float fill = C.V < 0.2f ? 100.0f : 100.0f * C.V;
        FProgram->Dialogs().ModelDialogAnswers.push_back([&](TNavoShip&) {
          TankItem(lc, tank)->SetFillPercentage(fill);
          return true;
        });
        Edit().Loading().LoadCases_Edit();
        break;
      }
      case TStep::FillRefused: {
        const int32_t tank = C.A % Ship().TankList().NumberOfTanks();
        FProgram->Dialogs().ModelDialogAnswers.push_back([&](TNavoShip&) {
          try {
            TankItem(0, tank)->SetFillPercentage(100.5f + 50.0f * C.V);
          } catch (const TNavoRefusedValueError&) {
          }
          return false;  // the window, told, is cancelled
        });
        Edit().Loading().LoadCases_Edit();
        return Unchanged(before);
      }
      case TStep::Precision:
        Ship().SetPrecision(static_cast<TNavoPrecisionType>(C.A % 2));
        break;
      case TStep::PrecisionThereAndBack: {
        const TNavoPrecisionType was = Ship().Precision();
        const auto other = was == fpLow ? fpMedium : fpLow;
        return ThereAndBack([&] { Ship().SetPrecision(other); }, [&] { Ship().SetPrecision(was); }, 1e-5);
      }
      case TStep::UnitsThereAndBack: {
        // From the units the model is in (an Undo may have left it in feet) to the others.
        const TNavoUnitType was = Ship().ProjectSettings().ProjectUnits();
        const TNavoUnitType other = was == fuMetric_M ? fuImperial_FT : fuMetric_M;
        return ThereAndBack([&] { SwitchUnits(Edit(), FProgram->Dialogs(), other); },
                            [&] { SwitchUnits(Edit(), FProgram->Dialogs(), was); }, 1e-4);
      }
      case TStep::Solve: {
        Figures(Ship());
        for (int32_t c = 1; c < Ship().LoadCases().NumberOfLoadCases(); ++c) {
          TQuietSolverMessages quiet;
          Ship().LoadCases().GetLoadCase(c)->SolveLoadCase(quiet, false);
        }
        if (SnapshotBytes(Edit()) != snapshot) return "the solve changed the model's bytes";
        return Ship().FileChanged() == before.Changed ? "" : "the solve changed the changed flag";
      }
      case TStep::Undo:
      case TStep::Redo: {
        const bool undo = C.Step == TStep::Undo;
        if (undo ? !Edit().CanUndo() : Ship().UndoPosition() >= Ship().UndoCount()) return "";
        const int32_t position = Ship().UndoPosition();
        undo ? Edit().Undo() : Edit().Redo();
        if (Ship().UndoPosition() == position) return "";  // nothing to go to
        // The step the move restored: Undo lands on it, Redo just past it.
        const int32_t restored = undo ? Ship().UndoPosition() : Ship().UndoPosition() - 1;
        const std::vector<uint8_t> now = SnapshotBytes(Edit());
        if (now != Bytes(Ship().GetUndoObject(restored)->UndoData()))
          broken = "the model is not the step it restored (" + std::to_string(now.size()) + " bytes where " +
                   std::to_string(Bytes(Ship().GetUndoObject(restored)->UndoData()).size()) + ")";
        else if (undo && FLastStepBefore && now != *FLastStepBefore)
          broken = "Undo right after a step is not the model before it";
        FLastStepBefore.reset();
        return broken;
      }
      case TStep::Save:
      case TStep::Save439: {
        if (C.Step == TStep::Save439) Ship().SetFileVersion(fv439);
        FSaved = FFolder.File("sequence.nbm");
        if (!Edit().File_Save(FSaved)) return "not saved";
        const std::vector<TCaseFigures> program = Figures(Ship());
        TProgram other(FSaved);
        if (!other.Opened()) return "the file does not open";
        const std::string differ = FiguresDiffer(program, Figures(other.Ship()));
        return differ.empty() ? "" : "the file opens to other figures: " + differ;
      }
      case TStep::Open:
        if (FSaved.empty()) return "";
        if (!Edit().Files().File_Load(FSaved)) return "the saved file does not open again";
        FLastStepBefore.reset();
        return "";
      case TStep::Count:
        break;
    }
    // A step that took an undo step recorded the model as it was; a change that takes none
    // (the precision, as the main window's box sets it) leaves Undo to the step before.
    if (Ship().UndoCount() != steps || Ship().UndoPosition() != before.Position)
      FLastStepBefore = snapshot;
    else if (ModelState(Ship()).Bytes != before.Bytes)
      FLastStepBefore.reset();
    return broken;
  }

  std::string Unchanged(const TModelState& Before) {
    const TModelState now = ModelState(Ship());
    if (now.Bytes != Before.Bytes) return "a refused step changed the model";
    if (now.Steps != Before.Steps || now.Position != Before.Position) return "a refused step took an undo step";
    return now.Changed == Before.Changed ? "" : "a refused step marked the model changed";
  }

  // Forth and back, as a user takes a step back by hand, with a solve between: the
  // loading as it was. (Not the bytes: what the hull's sections held as last drawn is
  // drawn again.)
  std::string ThereAndBack(const std::function<void()>& Forth, const std::function<void()>& Back, double Share) {
    const std::vector<TCaseFigures> figures = Figures(Ship());
    Forth();
    Figures(Ship());
    Back();
    FLastStepBefore.reset();
    const std::string differ = FiguresDiffer(figures, Figures(Ship()), Share);
    return differ.empty() ? "" : "there and back changed the loading: " + differ;
  }

  std::string FCoaster;
  ScratchFolder& FFolder;
  std::unique_ptr<TProgram> FProgram;
  std::string FSaved;
  std::optional<std::vector<uint8_t>> FLastStepBefore;
};

// The shortest form of a failing Sequence that still fails: steps left out one at a time
// while it fails.
std::vector<TCommand> Shrunk(TSequenceRun& Run, std::vector<TCommand> Sequence) {
  for (bool shorter = true; shorter;) {
    shorter = false;
    for (size_t i = 0; i < Sequence.size(); ++i) {
      std::vector<TCommand> without = Sequence;
      without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
      if (!Run.Run(without).empty()) {
        Sequence = std::move(without);
        shorter = true;
        break;
      }
    }
  }
  return Sequence;
}

class LoadingSequences : public ::testing::Test {
 protected:
  // At Low, where a solve is quickest; the precision steps go to Medium and back.
  void SetUp() override { ASSERT_TRUE(SaveFullBottomCoaster(coaster, fpLow)); }

  void RunSeed(uint32_t Seed, int32_t Length) {
    SCOPED_TRACE("seed " + std::to_string(Seed));
    TSequenceRun run(coaster, folder);
    const std::vector<TCommand> sequence = RandomSequence(Seed, Length);
    if (run.Run(sequence).empty()) return;
    const std::vector<TCommand> shortest = Shrunk(run, sequence);
    std::string steps;
    for (const TCommand& c : shortest) steps += "\n  " + c.Text();
    ADD_FAILURE() << run.Run(shortest) << "\nshortest sequence:" << steps;
  }

  ScopedHeadlessUi ui;
  ScratchFolder folder{"navo_loading_sequences"};
  const std::string coaster = folder.File("coaster.nbm");
};

// Seeds whose sequences between them take every kind of step.
constexpr uint32_t kSeeds[] = {1, 2, 3, 4};
constexpr int32_t kLength = 12;

TEST_F(LoadingSequences, EveryStepKeepsWhatWasSavedRecordedAndTakenBack) {
  for (const uint32_t seed : kSeeds) RunSeed(seed, kLength);
  const char* count = std::getenv("NAVO_LOADING_SEQUENCES");
  const char* first = std::getenv("NAVO_LOADING_SEED");
  const int32_t more = count != nullptr ? std::atoi(count) : 0;
  const uint32_t from = first != nullptr ? static_cast<uint32_t>(std::strtoul(first, nullptr, 10)) : 1000u;
  for (int32_t i = 0; i < more; ++i) RunSeed(from + static_cast<uint32_t>(i), kLength);
}

}  // namespace
}  // namespace navo::test
