// The 2D DXF export dialog as a user drives it: the presets shown, a segment length typed
// with a decimal comma, the unit label following the unit, OK and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "controls/num_input.h"
#include "dialogs/modelling/dxf_export_2d_dialog.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

TEST(DXFExport2DDialog, TypedValuesComeBackOnOKAndNotOnCancel) {
  NAVO_IN_COMMA_LOCALE();
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    TNavoDXFExport2DDialog dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Export intersections to DXF as 2D polylines.");
    TNavoDXFExport2DInput input;
    input.ExportDirectory = "/tmp/lines";
    input.Unit = 3;
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_EQ(dialog.FolderEdit()->text().toStdString(), "/tmp/lines");
      EXPECT_EQ(dialog.UnitLabel()->text().toStdString(), "Feet");
      dialog.SegmentEdit()->clear();
      QTest::keyClicks(dialog.SegmentEdit(), "0,25");
      dialog.UnitBox()->setCurrentIndex(2);
      EXPECT_EQ(dialog.UnitLabel()->text().toStdString(), "Millimeters");
      dialog.IndividualBox()->setChecked(true);
      QTest::mouseClick(ok ? dialog.OKButton : dialog.CancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.Execute(input), ok);
    EXPECT_EQ(input.ExportDirectory, ok ? "/tmp/lines/" : "/tmp/lines");
    EXPECT_FLOAT_EQ(input.SegmentLength, ok ? 0.25f : 0.1f);
    EXPECT_EQ(input.Unit, ok ? 2 : 3);
    EXPECT_EQ(input.IndividualFiles, ok);
  }
  // A segment length below 0.00001 is written as 0.00001.
  TNavoDXFExport2DDialog dialog;
  dialog.SetSegmentLength(0.0f);
  EXPECT_FLOAT_EQ(dialog.SegmentLength(), 1e-5f);
}

}  // namespace
}  // namespace navo
