// The loading-computer command object: the general cargo report of the case the general
// cargo arrangement shows (picture, object table, a total row for several objects, read
// by Python's html.parser as our parser reads it), the import of a view's drawing with
// its questions, and the fixed answers of the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/loading/loadicator_edit.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "loading/cargo/general_cargo_model.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/general_cargo_arrangement.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "ship/loadicator_data.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"
#include "support/html_judge.h"
#include "support/loadicator_drawings.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

struct TCargoReport {
  ScopedHeadlessUi Ui;
  TNavoShip Ship;
  TNavoLoadicatorEdit Edit{&Ship};
  TNavoLoadCase* Case = Ship.LoadCases().NewLoadCase();

  TNavoGeneralCargoObject* Add(const std::string& Name, float Weight, const T3DCoordinate& At) {
    TNavoGeneralCargoObject* object = Case->NewGeneralCargoObject(csLoaded);
    object->SetCargoModel(Ship.LoadCases().CargoModels().OfType(gcBox));
    object->SetDescription(Name);
    object->SetWeight(Weight);
    object->SetTranslation(At);
    return object;
  }
  std::string Report(std::vector<TBitmap>& Images, THTMLStringArray* Lines = nullptr) {
    THTMLStringArray lines;
    Edit.Create_GeneralCargoReport(lines, Images);
    std::string html;
    for (const std::string& l : lines) html += l + "\n";
    if (Lines != nullptr) *Lines = lines;
    return html;
  }
};

size_t Occurrences(const std::string& Text, const std::string& Part) {
  size_t n = 0;
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
  return n;
}

TEST(LoadicatorEdit, WithoutAShownCaseTheReportIsEmpty) {
  TCargoReport r;
  std::vector<TBitmap> images;
  EXPECT_TRUE(r.Report(images).empty());
  EXPECT_TRUE(images.empty());
}

TEST(LoadicatorEdit, OneObjectHasNoTotalRowAndThePictureIsShownAtHalfSize) {
  TCargoReport r;
  r.Add("Crate <A>", 12.5f, {20.0f, -2.0f, 3.0f});
  r.Ship.Loading().FGeneralCargoArrangement.SetActiveLoadCase(r.Case);
  std::vector<TBitmap> images;
  THTMLStringArray lines;
  const std::string html = r.Report(images, &lines);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Width(), 1950);
  EXPECT_EQ(images[0].Height(), 1425);
  EXPECT_NE(html.find("width=\"975\""), std::string::npos) << html;
  EXPECT_NE(html.find("height=\"712\""), std::string::npos);
  EXPECT_EQ(lines.front(), "<center>");
  EXPECT_EQ(lines.back(), "</center>");
  EXPECT_NE(html.find("Crate &lt;A&gt;"), std::string::npos);
  EXPECT_NE(html.find("2.000 (SB)"), std::string::npos);
  EXPECT_EQ(html.find("<tfoot"), std::string::npos);
  EXPECT_EQ(Occurrences(html, "Total"), 0u);
  test::ExpectSameAsPython(lines, "general_cargo_one");
}

TEST(LoadicatorEdit, SeveralObjectsAreTotalledWithTheirCentre) {
  TCargoReport r;
  r.Add("A", 10.0f, {10.0f, 1.0f, 2.0f});
  r.Add("B", 30.0f, {30.0f, 1.0f, 6.0f});
  r.Ship.Loading().FGeneralCargoArrangement.SetActiveLoadCase(r.Case);
  std::vector<TBitmap> images;
  THTMLStringArray lines;
  const std::string html = r.Report(images, &lines);
  EXPECT_EQ(Occurrences(html, "Total"), 1u);
  // Centre (25, 1, 5) of the weighted real centres of two unit boxes.
  const T3DCoordinate a = r.Case->GetGeneralCargoObject(0)->RealCenterOfGravity();
  const T3DCoordinate b = r.Case->GetGeneralCargoObject(1)->RealCenterOfGravity();
  std::string x;
  FormatValue(3, x, (10.0 * a.X + 30.0 * b.X) / 40.0);
  EXPECT_NE(html.find("<b>" + x + "</b>"), std::string::npos) << html;
  test::ExpectSameAsPython(lines, "general_cargo_two");

  // Weightless objects: the centre is the plain weighted sum, nothing.
  r.Case->GetGeneralCargoObject(0)->SetWeight(0.0f);
  r.Case->GetGeneralCargoObject(1)->SetWeight(0.0f);
  images.clear();
  const std::string weightless = r.Report(images);
  EXPECT_NE(weightless.find("<b>0.000</b>"), std::string::npos);
  EXPECT_NE(weightless.find("<b>0.000 (CL)</b>"), std::string::npos);
}

TEST(LoadicatorEdit, TheOtherCommandsAnswerFixedResults) {
  TCargoReport r;
  r.Ship.SetFileChanged(false);
  EXPECT_FALSE(r.Edit.EditPreferences());
  EXPECT_FALSE(r.Edit.File_LoadCases("a.lcs", "id"));
  EXPECT_FALSE(r.Edit.File_LoadCases("id"));
  EXPECT_FALSE(r.Edit.File_SaveCases());
  EXPECT_TRUE(r.Edit.Office_Filenames().empty());
  EXPECT_TRUE(r.Edit.Office_FileID("x").empty());
  r.Edit.Report_GeneralCargo();
  r.Edit.Report_TestConditions();
  EXPECT_FALSE(r.Ship.FileChanged());
}

// The modeller's command object carries the loading computer's, on the same model.
TEST(LoadicatorEdit, TheModellersCommandObjectCarriesOne) {
  TCargoReport r;
  r.Add("Pipe stack", 40.0f, {30, 2, 5});
  r.Ship.Loading().FGeneralCargoArrangement.SetActiveLoadCase(r.Case);
  TNavoLoadicatorEdit& carried = TNavoEdit::OfShip(r.Ship).Loadicator();
  std::vector<TBitmap> own, viaEdit;
  THTMLStringArray lines;
  carried.Create_GeneralCargoReport(lines, viaEdit);
  THTMLStringArray ownLines;
  r.Report(own, &ownLines);
  // The same report but for the picture's file name, which is new for each picture.
  ASSERT_EQ(lines.size(), ownLines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("<img") == std::string::npos) {
      EXPECT_EQ(lines[i], ownLines[i]);
    }
  }
  EXPECT_EQ(viaEdit.size(), 1u);
  EXPECT_FALSE(carried.File_SaveCases());
}

// The import asks for the drawing, for a DXF one whether to merge short segments (the
// answer reaching the reader), and shows why another file is refused.
TEST(LoadicatorEdit, TheImportAsksForTheDrawingAndWhetherToMergeAndShowsARefusal) {
  ScopedHeadlessUi ui;
  test::ScratchFolder folder{"navo_loadicator_import"};
  ASSERT_TRUE(test::WriteLoadicatorDrawings(folder.Path()));
  TNavoShip ship;
  TNavoLoadicatorEdit edit(&ship);
  TNavoLoadicatorView& view = ship.LoadicatorData().BodyplanView();
  // Cancelled: nothing read, nothing asked.
  EXPECT_FALSE(edit.ImportDXF(view));
  EXPECT_EQ(view.Count(), 0);
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::OpenFileDialog);
  // A drawing, read as it stands and then merged: the two centreline lines that meet
  // become one.
  int32_t counts[2] = {};
  for (const int32_t answer : {mrNo, mrYes}) {
    ui->Shown.clear();
    ship.SetFileChanged(false);
    ui->FileAnswers.push_back(folder.File("bodyplan.dxf"));
    ui->Answers.push_back(answer);
    ASSERT_TRUE(edit.ImportDXF(view));
    counts[answer == mrYes] = view.Count();
    EXPECT_TRUE(ship.FileChanged());
    ASSERT_EQ(ui->Shown.size(), 2u);
    EXPECT_EQ(ui->Shown[1].kind, ShownMessage::Kind::MessageDialog);
    EXPECT_EQ(ui->Shown[1].dialog.Msg, "Do you want to merge smaller line segments?");
    EXPECT_EQ(ui->Shown[1].dialog.DlgType, mtConfirmation);
    EXPECT_EQ(ui->Shown[1].dialog.Buttons, ButtonSet({mbYes, mbNo}));
  }
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], 3);
  // Another kind of file: not asked about merging, refused with a message, the view kept.
  ui->Shown.clear();
  ship.SetFileChanged(false);
  const std::string offsets = folder.File("offsets.txt");
  std::ofstream(offsets, std::ios::binary) << "1 2 3\n";
  ui->FileAnswers.push_back(offsets);
  EXPECT_FALSE(edit.ImportDXF(view));
  EXPECT_EQ(view.Count(), 3);
  EXPECT_FALSE(ship.FileChanged());
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[1].kind, ShownMessage::Kind::Message);
  EXPECT_EQ(ui->Shown[1].text, "Only DXF drawings (*.dxf) can be read into a loading-computer view.");
}

}  // namespace
}  // namespace navo
