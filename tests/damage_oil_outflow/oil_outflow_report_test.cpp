// The report of the calculation laid out, printed to PDF and read back, with the tank
// arrangement picture it carries.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "damage_oil_outflow/oil_outflow_fixture.h"
#include "platform/qt/qt_canvas.h"
#include "report/report_document.h"
#include "support/qt_canvas_scope.h"
#include "support/report_pdf.h"
#include "support/scratch_folder.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo::oiltest {
namespace {

// Runs the whole chain from calculation through viewer to printed PDF, then looks for the labels
// and figures in the text read back. The order of the words stands for the order of the tables.
TEST(OilOutflowReport, PrintsItsTablesInOrder) {
  test::QtCanvasScope qt;
  TOilModel m;
  m.AddFigureTanks();
  // Holds 0.9702 * 2 = 1.94, which puts it among the small tanks. It raises C from 2134.44 to
  // 2136.38, so the parameter prints as 241.23 / 2136.38 = 0.1129.
  m.AddTank("small", 1, 3, 0, 1, 0, 1, csPort, false);
  m.Ship.TankList().TankArrangement().SetDefaultViews({});
  const TNavoOilOutflowReport report = m.Oil().Calculate();
  ASSERT_EQ(report.Error, "");
  // Has to stop the test on failure, because the next line takes the first image.
  ASSERT_EQ(report.Images.size(), 1u);
  const TBitmap& picture = report.Images[0];
  EXPECT_EQ(picture.Width(), 1950);
  const std::string png = std::string(NAVO_BINARY_DIR) + "/oil_outflow_tanks.png";
  EXPECT_TRUE(ConstBitmapImage(picture).save(QString::fromStdString(png), "PNG"));

  test::ScratchFolder folder("oil_outflow_pdf");
  TNavoHTMLViewer viewer;
  viewer.Parse("Oil outflow", "Box", "Footer", "14-12-2026", report.Lines, &report.Images);
  test::PrintedPdf printed;
  // A fatal failure inside a helper ends only that helper; the macro ends the test too, before the
  // pages are used.
  ASSERT_NO_FATAL_FAILURE(
      test::PrintToPdf(viewer, "Oil outflow", (folder.Path() / "oil.pdf").string(), printed, true));
  EXPECT_GE(printed.Pages.size(), 3u);
  // The results can be traced by hand: bottom damage is 0.7 * 244.73 + 0.3 * 294.00 = 259.51, and
  // the mean is 0.4 * 213.81 + 0.6 * 259.51 = 241.23. Among the probabilities, 0.1214 is a wing
  // tank's 0.341 * 0.356, and 0.3575 a double bottom tank's 0.545 * 0.656.
  ASSERT_NO_FATAL_FAILURE(test::ExpectWordsInOrder(
      printed.Text,
      {"Accidental oil fuel outflow performance", "MARPOL resolution MEPC.141(54)", "Input data",
       "Light ship draught", "2.000", "Load line draught", "6.000", "Depth Ds", "10.000", "Aft terminal", "0.000",
       "Forward terminal", "100.000", "Length", "100.000", "Partial draught", "4.400", "Waterline Db", "3.000",
       "Breadth Bs", "20.000", "Breadth Bb", "20.000", "Breadth B", "20.000", "Relative oil density", "1.0000",
       "Total fuel oil capacity C", "2136.38", "Total fuel oil capacity of small tanks", "1.94",
       "Final results of calculation", "Side damage", "213.81", "Bottom damage (0.0)", "244.73",
       "Bottom damage (2.5)", "294.00", "Bottom damage", "259.51", "Mean outflow", "241.23", "Maximum individual tankcapacity", "776.2",
       "2500.0", "Mean oil outflow parameter", "0.1129", "<=", "0.0133", "NO", "The vessel does NOT comply with the criteria",
       "Tank", "100% capacity", "98% filling", "W-P", "792.00", "776.16", "Small tanks:", "small",
       "C = 2136.38", "Calculation of outflow for: Side damage", "Port side", "Starboard side",
       "Calculation of outflow for: Bottom damage", "Tc 0.00", "Tc -2.50", "Cdb",
       "Max. tank areas of tanks bounded by bottom shell plating", "Calculation of probabilities", "Psl",
       "0.2660", "Pbt", "0.1214", "0.3575"}));
}

}  // namespace
}  // namespace navo::oiltest
