// The container arrangement window driven as a user drives it on the box barge with two
// bays of ten slots and a load case of ten containers (four in the first bay, six in the
// second): Cancel keeps every container in its slot, deleting stowed slots asks with the
// count and unloads only those, the bounds of counts and spacings, the row grid's columns,
// the command's one undo step, the cursor's coordinates in the view, and the view page
// read as a user reads it: all views in the frame with no text too small to read, and
// closer, each container's position and weight in its box, none run into another.
#include "dialogs/loading/container_arrangement_dialog.h"

#include <QApplication>
#include <QFontInfo>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <utility>

#include "commands/loading/container_arrangement_command.h"
#include "controls/num_input.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/container_bays_fixture.h"
#include "loading/containers_arrangement.h"
#include "platform/recording_canvas.h"
#include "render/viewport.h"
#include "ship/ship_loading.h"
#include "support/grid_input.h"
#include "support/modal_steps.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/scoped_locale.h"
#include "support/viewport_texts.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeInto;

constexpr int32_t kRowsHoldCol = 4, kRowsDeckCol = 6, kLengthCol = 3;

// Where each container stands and its box: what Cancel must give back.
struct TStowage {
  std::string Place;
  T3DCoordinate Min, Max;
  friend bool operator==(const TStowage&, const TStowage&) = default;
};

class ContainerWindow : public ::testing::Test {
 protected:
  ContainerWindow() {
    // Two bays at 20 and 30, each two hold rows of two tiers and two deck rows of three.
    test::AddTwoContainerBays(B.Ship);
    Case = B.Ship.LoadCases().NewLoadCase();
    const TNavoContainerSlots all = A().AssembleSlots();
    // Bay 1: its four hold slots; bay 3: its six deck slots.
    for (int32_t i : {0, 1, 2, 3, 14, 15, 16, 17, 18, 19}) {
      TNavoContainer* c = Case->Containers().NewContainer();
      c->SetSize(cs20x8x86);
      c->SetWeight(20.0f);
      c->Load({all[static_cast<size_t>(i)]});
    }
    A().UpdateSlots(Case);
    B.Ship.SetFileChanged(false);
  }
  TNavo2DContainerArrangement& A() { return B.Ship.Loading().FContainerArrangement; }
  std::vector<TStowage> Stowage() {
    std::vector<TStowage> result;
    for (int32_t i = 0; i < Case->Containers().Count(); ++i) {
      const TNavoContainer* c = Case->Containers().GetContainer(i);
      TStowage s{c->Description(), {}, {}};
      c->Extents(s.Min, s.Max);
      result.push_back(s);
    }
    return result;
  }
  int32_t Loaded() {
    int32_t n = 0;
    for (int32_t i = 0; i < Case->Containers().Count(); ++i) n += Case->Containers().GetContainer(i)->Loaded() ? 1 : 0;
    return n;
  }
  // The command with the window shown modally: Steps, then OK or the Cancel button.
  bool RunCommand(std::function<void(TNavoContainerArrangementDialog&)> Steps, bool Ok) {
    return ContainerArrangement_Edit(TNavoEdit::OfShip(B.Ship), [&](TNavo2DContainerArrangement& Arrangement) {
      TNavoContainerArrangementDialog dialog;
      test::WhenShown<TNavoContainerArrangementDialog>(Steps, Ok);
      return dialog.Execute(Arrangement);
    });
  }
  std::string LastMessage() {
    const std::vector<std::string> texts = ui->ShownTexts();
    return texts.empty() ? "" : texts.back();
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
};

TEST_F(ContainerWindow, CancelAfterSpacingsRowsAndADeletedBayKeepsEveryContainerInItsSlot) {
  NAVO_IN_COMMA_LOCALE();
  const std::vector<TStowage> before = Stowage();
  const T3DCoordinate cog = A().COG();
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  // Both deletions unload containers: the hold row with two, the second bay with six.
  ui->Answers = {mrYes, mrYes};
  EXPECT_FALSE(RunCommand(
      [](TNavoContainerArrangementDialog& D) {
        test::TypeLine(*D.NavoNumInput3, "0,5");
        test::TypeLine(*D.NavoNumInput4, "0,25");
        TypeInto(*D.BayGrid, kRowsHoldCol, 1, "1");
        test::PressKeyAt(*D.BayGrid, 1, 2, Qt::Key_Delete);
        ASSERT_EQ(D.BayGrid->RowCount(), 2);
        EXPECT_EQ(static_cast<int32_t>(D.NavoNumInput5->StoredValue()), 8);
      },
      false));
  ASSERT_EQ(Case->Containers().Count(), 10);
  EXPECT_EQ(Loaded(), 10);
  EXPECT_EQ(Stowage(), before);
  A().UpdateSlots(Case);
  EXPECT_EQ(A().COG().X, cog.X);
  EXPECT_EQ(A().COG().Z, cog.Z);
  EXPECT_EQ(A().Weight(), 200.0f);
  EXPECT_EQ(A().NumberOfSlots(), 20);
  EXPECT_EQ(test::ModelBytes(B.Ship), bytes);
  EXPECT_EQ(B.Ship.UndoCount(), steps) << "Cancel takes no step";
}

TEST_F(ContainerWindow, DeletingABayAsksWithTheCountAndUnloadsOnlyItsContainers) {
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  // Declined, the bay stays and nothing is unloaded.
  ui->Answers.push_back(mrNo);
  EXPECT_FALSE(RunCommand([](TNavoContainerArrangementDialog& D) { test::PressKeyAt(*D.BayGrid, 1, 1, Qt::Key_Delete); },
                          false));
  EXPECT_EQ(LastMessage(), "4 containers stand there in the load cases and will be unloaded. Continue?");
  EXPECT_EQ(A().NumberOfBays(), 2);
  EXPECT_EQ(test::ModelBytes(B.Ship), bytes);

  ui->Answers.push_back(mrYes);
  int32_t total = -1;
  EXPECT_TRUE(RunCommand(
      [&total](TNavoContainerArrangementDialog& D) {
        test::PressKeyAt(*D.BayGrid, 1, 1, Qt::Key_Delete);
        total = static_cast<int32_t>(D.NavoNumInput5->StoredValue());
        EXPECT_EQ(Cell(*D.BayGrid, 0, 1), "1") << "the bay left is the first now";
      },
      true));
  EXPECT_EQ(total, 10) << "the total of slots follows";
  ASSERT_EQ(A().NumberOfBays(), 1);
  EXPECT_EQ(Case->Containers().Count(), 10);
  EXPECT_EQ(Loaded(), 6);
  A().UpdateSlots(Case);
  EXPECT_EQ(A().Weight(), 120.0f);
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  EXPECT_TRUE(B.Ship.FileChanged());
  TNavoEdit::OfShip(B.Ship).Undo();
  EXPECT_EQ(test::ModelBytes(B.Ship), bytes);
}

TEST_F(ContainerWindow, TheRowGridShowsTheLargerSideAndEditsOnlyRowsThatExist) {
  TNavoContainerArrangementDialog d;
  A().GetBay(0)->SetNumberOfRowsHold(3);
  A().GetBay(0)->SetNumberOfRowsDeck(5);
  d.Prepare(A());
  d.BayGrid->FocusCell(1, 1);
  ASSERT_EQ(d.GetActiveBay(), A().GetBay(0));
  ASSERT_EQ(d.Grid->ColCount(), 6);
  EXPECT_EQ(Cell(*d.Grid, 0, 0), "Row");
  EXPECT_EQ(Cell(*d.Grid, 0, 2), "Max tiers");
  // Deck rows 5: numbered 3 1 0 2 4 from port to starboard; hold rows 3: 1 0 2.
  for (int32_t c = 1; c <= 5; ++c) {
    EXPECT_TRUE(d.Grid->CanEditCell(c, 1)) << c;
    EXPECT_TRUE(d.Grid->CanEditCell(c, 2)) << c;
    EXPECT_EQ(d.Grid->CanEditCell(c, 4), c <= 3) << c;
    EXPECT_EQ(d.Grid->CanEditCell(c, 5), c <= 3) << c;
    EXPECT_FALSE(d.Grid->CanEditCell(c, 0));
    EXPECT_FALSE(d.Grid->CanEditCell(c, 3));
  }
  EXPECT_EQ(Cell(*d.Grid, 3, 0), "0");
  EXPECT_EQ(Cell(*d.Grid, 2, 3), "0");
  EXPECT_EQ(Cell(*d.Grid, 4, 3), "");
  EXPECT_EQ(Cell(*d.Grid, 1, 5), "2") << "the first hold row kept its tiers";
  EXPECT_EQ(static_cast<int32_t>(d.NavoNumInput5->StoredValue()), A().NumberOfSlots());
  // A tier count typed follows into the total; the empty row below the bays shows none.
  TypeInto(*d.Grid, 3, 5, "4");
  EXPECT_EQ(A().GetBay(0)->GetRowHold(2)->Count(), 4);
  EXPECT_EQ(static_cast<int32_t>(d.NavoNumInput5->StoredValue()), A().NumberOfSlots());
  d.BayGrid->FocusCell(1, 2);
  EXPECT_EQ(d.Grid->ColCount(), 3);
  TNavoContainerArrangementDialog empty;
  TNavo2DContainerArrangement none;
  empty.Prepare(none);
  EXPECT_EQ(empty.Grid->ColCount(), 1);
  EXPECT_EQ(empty.Grid->RowCount(), 1);
  EXPECT_EQ(Cell(*empty.Grid, 0, 0), "");
}

// A count, spacing or length typed outside its bounds, or a number typed into the bay or
// row grid outside the rule of the bay's or row's setter, is refused with the bound's or
// the rule's text, in the user's locale too, and the model stays byte for byte as it was
// (such a number was bounded at 1e9 and stored, and a negative tank top was cut to 0
// without a word).
TEST_F(ContainerWindow, ANumberOutsideItsBoundsOrRuleIsRefusedWithItsTextAndChangesNothing) {
  TNavoContainerArrangementDialog d;
  d.Prepare(A());
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  struct TBad {
    TNavoStringGrid* Grid;
    int32_t Col, Row;
    const char* Text;
    const char* Message;
    const char* Locale;  // the one typed in; none: the program's own
  };
  const char* comma = test::kCommaLocale;
  const TBad bad[] = {
      {d.BayGrid, kRowsHoldCol, 1, "1000000000", "Invalid value (0 - 50)", nullptr},
      {d.BayGrid, kRowsDeckCol, 1, "51", "Invalid value (0 - 50)", nullptr},
      {d.BayGrid, kRowsDeckCol, 1, "-1", "Invalid value (0 - 50)", nullptr},
      {d.BayGrid, kLengthCol, 1, "0", "The bay length 0 lies outside its range, from 0 (excluded) to 1000000.",
       nullptr},
      {d.BayGrid, 1, 1, "nan", "Invalid value", nullptr},
      {d.BayGrid, 5, 1, "inf", "Invalid value", nullptr},
      {d.Grid, 1, 2, "31", "Invalid value (0 - 30)", nullptr},
      {d.Grid, 1, 2, "1e9", "Invalid value (0 - 30)", nullptr},
      {d.Grid, 1, 1, "nan", "Invalid value", nullptr},
      {d.BayGrid, 1, 1, "5000000",
       "The aft location of the bay's hold slots 5000000 lies outside its range, from -1000000 to 1000000.", comma},
      {d.BayGrid, 2, 2, "-1e39",
       "The aft location of the bay's deck slots -1e+39 lies outside its range, from -1000000 to 1000000.", comma},
      {d.BayGrid, kLengthCol, 1, "-6", "The bay length -6 lies outside its range, from 0 (excluded) to 1000000.",
       comma},
      {d.BayGrid, 5, 1, "-0,5", "The tank-top height -0.5 lies outside its range, from 0 to 1000000.", comma},
      {d.BayGrid, 7, 2, "2000000", "The deck height 2000000 lies outside its range, from 0 to 1000000.", comma},
      {d.Grid, 1, 1, "2000000",
       "The start height of the container row 2000000 lies outside its range, from 0 to 1000000.", comma},
      {d.Grid, 1, 4, "-1", "The start height of the container row -1 lies outside its range, from 0 to 1000000.",
       comma},
  };
  d.BayGrid->FocusCell(1, 1);
  for (const TBad& b : bad) {
    std::optional<test::TScopedLocale> locale;
    if (b.Locale) locale.emplace(b.Locale);
    ui->Shown.clear();
    TypeInto(*b.Grid, b.Col, b.Row, b.Text);
    EXPECT_EQ(LastMessage(), b.Message) << b.Text;
  }
  // A spacing is refused by its setter's rule: a spacing beyond the model space was
  // stored, a negative one refused without saying why.
  const struct {
    TNavoNumInput* Input;
    const char* Text;
    const char* Message;
    const char* Kept;
    const char* Locale;
  } spacings[] = {
      {d.NavoNumInput1, "-0.5",
       "The vertical spacing above the tank top -0.5 lies outside its range, from 0 to 1000000.", "0.027", nullptr},
      {d.NavoNumInput4, "2000000",
       "The transverse spacing between container rows 2000000 lies outside its range, from 0 to 1000000.", "0.186",
       nullptr},
      {d.NavoNumInput3, "-0,25",
       "The vertical spacing between containers -0.25 lies outside its range, from 0 to 1000000.", "0.013", comma},
  };
  for (const auto& spacing : spacings) {
    std::optional<test::TScopedLocale> locale;
    if (spacing.Locale) locale.emplace(spacing.Locale);
    ui->Shown.clear();
    test::TypeLine(*spacing.Input, spacing.Text);
    EXPECT_EQ(LastMessage(), spacing.Message) << spacing.Text;
    EXPECT_EQ(spacing.Input->text(), spacing.Kept) << "the page shows the value kept";
  }
  EXPECT_EQ(test::ModelBytes(B.Ship), bytes);
  EXPECT_FALSE(B.Ship.FileChanged());
  EXPECT_EQ(Loaded(), 10);
  const test::TScopedLocale inComma(comma);
  ui->Shown.clear();
  TypeInto(*d.BayGrid, 5, 1, "2,5");
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_EQ(A().GetBay(0)->TankTopHeight(), 2.5f);
}

TEST_F(ContainerWindow, EntriesMarkTheModelAndGeometryUnsolvesTheCasesWithContainers) {
  TNavoLoadCase* empty = B.Ship.LoadCases().NewLoadCase();
  TNavoContainerArrangementDialog d;
  d.Prepare(A());
  struct TEntry { const char* What; std::function<void()> Type; };
  const TEntry entries[] = {
      {"spacing", [&] { test::TypeLine(*d.NavoNumInput2, "0.05"); }},
      {"aft hold", [&] { TypeInto(*d.BayGrid, 1, 2, "31"); }},
      {"deck height", [&] { TypeInto(*d.BayGrid, 7, 2, "10.5"); }},
      {"row height", [&] { TypeInto(*d.Grid, 1, 4, "1.5"); }},
  };
  for (const TEntry& e : entries) {
    B.Ship.SetFileChanged(false);
    Case->SetSolved(true);
    empty->SetSolved(true);
    d.BayGrid->FocusCell(1, 2);
    e.Type();
    EXPECT_TRUE(B.Ship.FileChanged()) << e.What;
    EXPECT_FALSE(Case->Solved()) << e.What;
    EXPECT_TRUE(empty->Solved()) << e.What << ": it holds no containers";
  }
  EXPECT_EQ(A().FVertDeckSpacing, 0.05f);
  EXPECT_EQ(A().GetBay(1)->FAftLocationHold, 31.0f);
  EXPECT_EQ(A().GetBay(1)->GetRowHold(0)->FStartHeight, 1.5f);
}

TEST_F(ContainerWindow, TheValuesRoundTripThroughTheModelFile) {
  TNavoContainerArrangementDialog d;
  d.Prepare(A());
  test::TypeLine(*d.NavoNumInput4, "0.3");
  TypeInto(*d.BayGrid, kLengthCol, 2, "12.192");
  d.BayGrid->FocusCell(1, 2);
  TypeInto(*d.Grid, 2, 2, "4");
  TNavoFileBuffer buffer;
  B.Ship.SaveBinary(buffer);
  buffer.Reset();
  TNavoShip copy;
  ASSERT_TRUE(copy.LoadBinary(buffer));
  const TNavo2DContainerArrangement& a = copy.Loading().FContainerArrangement;
  EXPECT_EQ(a.FTrvContSpacing, 0.3f);
  ASSERT_EQ(a.NumberOfBays(), 2);
  EXPECT_EQ(a.GetBay(1)->FLength, 12.192f);
  EXPECT_EQ(a.GetBay(1)->GetRowDeck(1)->Count(), 4);
  EXPECT_EQ(a.NumberOfSlots(), 21);
  EXPECT_EQ(copy.LoadCases().GetLoadCase(0)->Containers().GetContainer(9)->Description(),
            Case->Containers().GetContainer(9)->Description());
}

// A bay added with the Insert key starts where the last one ends, in the hold and on
// deck, so that it never lies on top of another; the first of an empty arrangement at 0.
TEST_F(ContainerWindow, ANewBayStartsAfterTheLast) {
  TNavoContainerArrangementDialog d;
  A().GetBay(1)->FAftLocationDeck = 31.5f;
  A().GetBay(1)->FLength = 12.192f;
  d.Prepare(A());
  test::PressKeyAt(*d.BayGrid, 1, 2, Qt::Key_Insert);
  ASSERT_EQ(A().NumberOfBays(), 3);
  EXPECT_FLOAT_EQ(A().GetBay(2)->FAftLocationHold, 30.0f + 12.192f);
  EXPECT_FLOAT_EQ(A().GetBay(2)->FAftLocationDeck, 31.5f + 12.192f);
  EXPECT_EQ(Cell(*d.BayGrid, 1, 3), "42.192");
  test::PressKeyAt(*d.BayGrid, 1, 3, Qt::Key_Insert);
  ASSERT_EQ(A().NumberOfBays(), 4);
  EXPECT_FLOAT_EQ(A().GetBay(3)->FAftLocationHold, 42.192f + 6.058f);
  TNavoContainerArrangementDialog empty;
  TNavo2DContainerArrangement none;
  empty.Prepare(none);
  test::PressKeyAt(*empty.BayGrid, 1, 0, Qt::Key_Insert);
  ASSERT_EQ(none.NumberOfBays(), 1);
  EXPECT_EQ(none.GetBay(0)->FAftLocationHold, 0.0f);
}

// The view page draws the bays when it is looked at, views made for them where there were
// none; without bays it says so and where to add one.
TEST_F(ContainerWindow, TheViewPageDrawsTheBaysOrSaysWhyItIsEmpty) {
  ASSERT_EQ(A().NumberOfViews(), 0);
  TNavoContainerArrangementDialog d;
  d.Prepare(A());
  d.resize(1000, 640);
  d.show();
  d.PageControl->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_GT(A().NumberOfViews(), 0);
  EXPECT_TRUE(d.ShowHullSurface->isEnabled());
  EXPECT_EQ(test::CornersOutsideView(d.Viewport()), std::vector<std::string>{});
  d.hide();

  TNavoContainerArrangementDialog empty;
  TNavo2DContainerArrangement none;
  empty.Prepare(none);
  empty.resize(1000, 640);
  empty.show();
  empty.PageControl->setCurrentIndex(2);
  QApplication::processEvents();
  const test::TRecordedViewport recorded(empty.Viewport());
  std::string written;
  TRecordingCanvas& canvas = test::TRecordedDrawing::Canvas(empty.Viewport());
  canvas.ClearRecords();
  empty.Viewport().Paint();
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) written += r.Text + "\n";
  EXPECT_EQ(written, "This arrangement has no bays yet.\nAdd one on the page Bay input: the Insert key in the bay grid.\n");
  EXPECT_EQ(test::CutOrOverprinted(empty.Viewport()), std::vector<std::string>{});
  EXPECT_EQ(none.NumberOfViews(), 0) << "nothing to make views of";
  empty.hide();
}

// Cancel after entries that marked the model changed leaves the title unmarked when the
// model is byte for byte what it was; OK marks it.
TEST_F(ContainerWindow, CancelLeavesNoChangedMarkWhenNothingChanged) {
  const std::vector<uint8_t> bytes = test::ModelBytes(B.Ship);
  ASSERT_FALSE(B.Ship.FileChanged());
  EXPECT_FALSE(RunCommand(
      [](TNavoContainerArrangementDialog& D) {
        TypeInto(*D.BayGrid, 1, 2, "31");
        test::PressKeyAt(*D.BayGrid, 1, 2, Qt::Key_Insert);
      },
      false));
  EXPECT_EQ(test::ModelBytes(B.Ship), bytes);
  EXPECT_FALSE(B.Ship.FileChanged());
  // A model that was changed before stays so.
  B.Ship.SetFileChanged(true);
  EXPECT_FALSE(RunCommand([](TNavoContainerArrangementDialog& D) { TypeInto(*D.BayGrid, 1, 2, "31"); }, false));
  EXPECT_TRUE(B.Ship.FileChanged());
  B.Ship.SetFileChanged(false);
  EXPECT_TRUE(RunCommand([](TNavoContainerArrangementDialog& D) { TypeInto(*D.BayGrid, 1, 2, "31"); }, true));
  EXPECT_TRUE(B.Ship.FileChanged());
}

// Over a view the cursor's coordinates are the position inside that view (the drawing
// plane less the view's attach point); outside every view none are shown.
TEST_F(ContainerWindow, TheViewShowsTheCursorsPositionInsideTheViewUnderIt) {
  TNavoContainerArrangementDialog d;
  d.Prepare(A());
  d.DefaultViews->trigger();
  ASSERT_GT(A().NumberOfViews(), 0);
  d.resize(1000, 640);
  d.show();
  d.PageControl->setCurrentIndex(2);
  TNavoViewport& v = d.Viewport();
  v.ZoomExtents();
  QApplication::processEvents();
  for (int32_t i = 0; i < A().NumberOfViews(); ++i) {
    const TNavo2DArrangementView& view = *A().GetView(i);
    T3DCoordinate middle = view.Min();
    middle.X = (view.Min().X + view.Max().X) / 2;
    middle.Y = (view.Min().Y + view.Max().Y) / 2;
    middle.Z = (view.Min().Z + view.Max().Z) / 2;
    const T3DCoordinate onPlane = view.Project(middle, false);
    const TPoint pixel = v.Project(onPlane);
    ASSERT_EQ(A().FindView(pixel, v, false), &view) << i;
    v.PanelMouseMove(TShiftState{}, pixel.X, pixel.Y);
    std::smatch m;
    const std::string text = v.CursorCoordinatesText();
    ASSERT_TRUE(std::regex_search(text, m, std::regex("=\\s*(-?[0-9.]+),\\s*[XYZ]=\\s*(-?[0-9.]+)"))) << text;
    // Within a pixel of the view's own coordinates of the point.
    const T2DCoordinate a = v.ProjectBackTo2D(pixel), b = v.ProjectBackTo2D({pixel.X + 1, pixel.Y + 1});
    const double tolerance = std::max(std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)) + 1e-3;
    EXPECT_NEAR(std::stod(m[1]), onPlane.X - view.AttachPoint().X, tolerance) << i << ": " << text;
    EXPECT_NEAR(std::stod(m[2]), onPlane.Y - view.AttachPoint().Y, tolerance) << i << ": " << text;
  }
  ASSERT_EQ(A().FindView({1, 1}, v, false), nullptr);
  v.PanelMouseMove(TShiftState{}, 1, 1);
  EXPECT_EQ(v.CursorCoordinatesText(), "");
  d.hide();
}

// What a view zoomed in on part of the drawing writes that cannot be read: a text over
// another or run through by a line, or smaller than the window's own; none at all. The
// drawing runs on past the frame, and so do the texts there: those are not judged cut.
std::vector<std::string> UnreadableInACloserView(TNavoContainerArrangementDialog& Dialog) {
  const test::TRecordedViewport recorded(Dialog.Viewport());
  std::vector<std::string> faults = test::UnreadableDrawing(Dialog.Viewport(), QFontInfo(Dialog.font()).pixelSize());
  std::erase_if(faults, [](const std::string& Fault) { return Fault.starts_with("cut: "); });
  return faults;
}

TEST_F(ContainerWindow, PictureOfTheViewPage) {
  TNavoContainerArrangementDialog d;
  d.Prepare(A());
  d.DefaultViews->trigger();
  ASSERT_GT(A().NumberOfViews(), 0);
  EXPECT_TRUE(d.Print->isEnabled());
  d.resize(1000, 640);
  d.show();
  d.PageControl->setCurrentIndex(2);
  d.Viewport().ZoomExtents();
  QApplication::processEvents();
  // The menus, the pages' tabs and OK and Cancel shown; every view whole in the frame.
  EXPECT_EQ(test::UnreadableTexts(d), std::vector<std::string>{});
  EXPECT_EQ(test::CornersOutsideView(d.Viewport()), std::vector<std::string>{});
  test::SavePicture(d, "container_arrangement");
  // All views at once leave no room for a readable text: none is written.
  {
    const test::TRecordedViewport recorded(d.Viewport());
    EXPECT_EQ(test::TRecordedDrawing::Texts(d.Viewport()), 0u);
  }
  // Closer, on the first bay in the profile: the containers' positions and weights and
  // the views' distances, each readable.
  TNavoViewport& view = d.Viewport();
  view.SetZoom(10);
  T3DCoordinate min, max;
  A().GetBay(0)->Extents(min, max);
  const TRect bay = A().AssembleViews(fvProfile).at(0)->ScreenRect(view, min, max);
  view.SetPan({view.Pan().X + view.Width() / 2 - (bay.Left + bay.Right) / 2,
               view.Pan().Y + view.Height() / 2 - (bay.Top + bay.Bottom) / 2});
  QApplication::processEvents();
  EXPECT_EQ(UnreadableInACloserView(d), std::vector<std::string>{});
  test::SavePicture(d, "container_arrangement_closer");
  d.hide();
}

}  // namespace
}  // namespace navo
