// The IGES list: the records it writes, the edge cases of its fields, round trips of
// curves, surfaces and colours, and the refusal of damaged or hostile files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/formats/iges_fields.h"
#include "exchange/formats/iges_list.h"
#include "geometry/curves/nurbs_curve.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "support/iges_files.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

using test::IgesEntityFile;
using test::IgesFile;

// Splits at each CR LF and drops it, so a record shows its bare 80 characters. Text must end in CR
// LF, as the loop stops only when the position reaches the text's size.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < Text.size();) {
    const size_t end = Text.find("\r\n", at);
    lines.push_back(Text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Fills a net that is not flat: Z grows with row times column, so a reader that swapped rows and
// columns or lost the twist would show it. In a net of 4 columns and 3 rows, row 2, column 3 lies
// at (4.5, -4.5, 0.75).
void PlaneSurface(TNavoNURBSurface& s, int32_t Cols, int32_t Rows) {
  // The capacity is given columns first, while SetPoint below takes the row first.
  s.SetCapacity(Cols, Rows);
  s.SetColCount(Cols);
  s.SetRowCount(Rows);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Cols; ++c) s.SetPoint(r, c, {1.5f * c, -2.25f * r, 0.125f * r * c});
  // Comes last, once the counts and every point are set.
  s.Rebuild();
}

TEST(IgesListTest, EmptyListColoursExponentsAndLongLinesReadAndWrite) {
  {  // The empty list: start, global and terminate sections, D 0 and P 0.
    TNavoIGESList list;
    list.TimeStamp = "20260101.120000";
    const std::vector<std::string> lines = Lines(list.FileText());
    // The terminate record counts the records of each section in fields of eight columns: one
    // start, two global, no directory and no parameter records.
    EXPECT_EQ(lines.back().substr(0, 32), "S      1G      2D      0P      0");
    EXPECT_EQ(lines.back().substr(72), "T      1");
  }
  {  // White is written as percentages and read back as 255; -5 after 4 D records.
    TNavoIGESList list;
    // The result is the negated number of the colour's first directory record. An entity takes two
    // such records, so three colours give -1, -3 and -5, ready to be passed on as the colour of
    // another entity.
    EXPECT_EQ(list.Add_Entity_314(0x000000), -1);
    EXPECT_EQ(list.Add_Entity_314(0x0000FF), -3);
    EXPECT_EQ(list.Add_Entity_314(0xFFFFFF), -5);
    EXPECT_EQ(list.ParameterSection()[2].substr(0, 22), "314,100.0,100.0,100.0;");
    TNavoIGESList read;
    TNavoNotices notices;
    ASSERT_EQ(read.LoadFromText(list.FileText(), notices), TNavoIGESLoadStatus::Loaded);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(static_cast<TNavoIgesEntity_314*>(read.Entity(2))->Color(), 0xFFFFFF);
    // The low byte holds red and the third byte blue, so 0x0000FF is pure red.
    EXPECT_EQ(static_cast<TNavoIgesEntity_314*>(read.Entity(1))->Color(), 0x0000FF);
    // ColorDefinition takes the directory number without its sign: records 1, 3 and 5 belong to
    // entities 0, 1 and 2.
    EXPECT_EQ(read.ColorDefinition(5), read.Entity(2));
  }
  // Fortran exponents, in either case.
  EXPECT_EQ(ReadIGESReal("1.5D+02"), 150.0);
  EXPECT_EQ(ReadIGESReal("2.5d-1"), 0.25);
  {  // A line of 160 characters is two records; the delimiter of "1H#".
    // In the global section, "1H#" names the parameter delimiter, the next # already separates,
    // and "1H;" keeps the semicolon as record delimiter. The entity's own parameters must then be
    // split at # too.
    std::string file = IgesEntityFile(314, "314#40.0#0#100.0;", "0",
                                       "1H##1H;#4Htest#;");
    const size_t s = file.find("\r\n");
    file.erase(s, 2);  // the start record and the first global record on one line
    TNavoIGESList list;
    TNavoNotices notices;
    ASSERT_EQ(list.LoadFromText(file, notices), TNavoIGESLoadStatus::Loaded);
    EXPECT_EQ(list.ParameterDelimiter(), '#');
    EXPECT_EQ(list.StartSection().size(), 1u);
    ASSERT_EQ(list.Count(), 1);
    // 40 percent of 255 is 102 in the low byte, green is 0, and 100 percent blue is 255 in the
    // third byte.
    EXPECT_EQ(static_cast<TNavoIgesEntity_314*>(list.Entity(0))->Color(), 102 + 255 * 65536);
  }
}

TEST(IgesListTest, GlobalSectionKeepsLongNamesWholeAndIsWrittenOncePerSave) {
  // 120 characters with commas and lower case, which an upper-casing cut would corrupt.
  std::string name = "hull,v2 Smith, J.";
  while (name.size() < 120) name += ",abc";
  name.resize(120);
  TNavoIGESList list;
  list.SetFileName(name);
  list.SetFileCreatedBy("Smith, J.");
  // Fixed, so that the two texts compared below cannot differ by the clock and field 18 has a
  // known value.
  list.TimeStamp = "20260101.120000";
  const std::string first = list.FileText();
  EXPECT_EQ(list.FileText(), first);  // a second save: still one global section
  // The name is longer than one record can hold, so the global section has to break it across
  // records without any of them leaving the 80 columns.
  for (const std::string& line : Lines(first)) EXPECT_EQ(line.size(), 80u);
  TNavoIGESList read;
  TNavoNotices notices;
  ASSERT_EQ(read.LoadFromText(first, notices), TNavoIGESLoadStatus::Loaded);
  // Fields count from 1 as in the IGES standard: 4 is the file name, 15 the unit name, 18 the date
  // and 21 the author.
  EXPECT_EQ(read.Global().Field(4), name);
  EXPECT_EQ(read.Global().Field(21), "Smith, J.");
  EXPECT_EQ(read.Global().Field(15), "M");
  EXPECT_EQ(read.Global().Field(18), "20260101.120000");
}

TEST(IgesListTest, CurvesAndSurfacesRoundTrip) {
  TNavoNURBCurve curve;
  for (float x : {0.0f, 1.0f, 3.0f, 4.0f, 6.0f}) curve.Add({x, x * x / 4, -x});
  curve.SetDegree(3);
  curve.Rebuild();
  TNavoNURBSurface surface;
  PlaneSurface(surface, 4, 3);
  TNavoIGESList list;
  list.Add_Entity_126(curve, 1);
  // Here -1 refers to the curve's own directory entry, not to a colour. The test only asks that
  // the number comes back unchanged.
  list.Add_Entity_128(surface, -1);
  EXPECT_FLOAT_EQ(list.MaxCoordinate(), 9.0f);  // the curve's Y at x = 6
  TNavoIGESList read;
  TNavoNotices notices;
  ASSERT_EQ(read.LoadFromText(list.FileText(), notices), TNavoIGESLoadStatus::Loaded);
  ASSERT_EQ(read.Count(), 2);
  auto* c = static_cast<TNavoIgesEntity_126*>(read.Entity(0));
  EXPECT_EQ(c->Count, 5);
  EXPECT_EQ(c->Degree, 3);
  EXPECT_EQ(c->ColorRef(), 1);
  for (float u : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
    const T3DCoordinate a = curve.Value(u), b = c->Value(u);
    // A tolerance is needed because the curve is evaluated from numbers that went through decimal
    // text.
    EXPECT_NEAR(a.X, b.X, 2e-5);
    EXPECT_NEAR(a.Y, b.Y, 2e-5);
    EXPECT_NEAR(a.Z, b.Z, 2e-5);
  }
  auto* s = static_cast<TNavoIgesEntity_128*>(read.Entity(1));
  EXPECT_EQ(s->ColCount, 4);
  EXPECT_EQ(s->RowCount, 3);
  EXPECT_EQ(s->ColDegree, 3);
  // Three rows allow at most degree 2, while the four columns allow 3.
  EXPECT_EQ(s->RowDegree, 2);
  EXPECT_FALSE(s->IsRational);
  EXPECT_EQ(s->ColorRef(), -1);
  // Indexed by row, then column. The point (4.5, -4.5, 0.75) has short decimals that survive the
  // text exactly, so it is compared without a tolerance.
  EXPECT_EQ(s->ControlPoints[2][3], surface.Point(2, 3));
}

TEST(IgesListTest, OutputIsTheSameUnderADecimalComma) {
  // Time stamp and file name are fixed so that only the locale can change the text. The net's
  // fractions, such as 1.5 and -2.25, matter: a decimal comma would also read as the parameter
  // delimiter.
  const auto write = [] {
    TNavoIGESList list;
    list.TimeStamp = "20260101.120000";
    list.SetFileName("x.igs");
    TNavoNURBSurface surface;
    PlaneSurface(surface, 3, 3);
    list.Add_Entity_128(surface, list.Add_Entity_314(0x336699));
    return list.FileText();
  };
  // Must be written before the locale is switched, as it is the reference for the second text.
  const std::string plain = write();
  NAVO_IN_COMMA_LOCALE();
  EXPECT_EQ(write(), plain);
}

TEST(IgesListTest, UnitsScaleByTheGlobalSection) {
  // The same notices collect from loading and from UnitScale, so a count of 0 means that neither
  // complained.
  const auto scale = [](const std::string& Global, TNavoUnitType To, size_t& Warnings) {
    TNavoIGESList list;
    TNavoNotices notices;
    EXPECT_EQ(list.LoadFromText(IgesFile(Global, {}, {}), notices), TNavoIGESLoadStatus::Loaded);
    const double result = list.UnitScale(To, notices);
    Warnings = notices.Items().size();
    return result;
  };
  // Fills global fields 1 to 12, the last one empty. Each case then adds field 13 (model scale),
  // 14 (unit flag) and 15 (unit name).
  const std::string head = "1H,,1H;,1Hx,1Hx,1Hx,1Hx,32,38,6,308,15,,";
  size_t warnings = 0;
  EXPECT_DOUBLE_EQ(scale(head + "1.0,2,2HMM;", fuMetric_M, warnings), 0.001);
  // The file's lengths are divided by the model scale: metres at a scale of 0.5 give 1 / 0.5 = 2.
  EXPECT_DOUBLE_EQ(scale(head + "0.5,6,1HM;", fuMetric_M, warnings), 2.0);
  // Flag 3 leaves the unit to the name in field 15, so MM decides here.
  EXPECT_NEAR(scale(head + "1.0,3,2HMM;", fuMetric_M, warnings), 0.001, 1e-12);
  EXPECT_NEAR(scale(head + "1.0,4,2HFT;", fuImperial_FT, warnings), 1.0, 1e-5);
  EXPECT_EQ(warnings, 0u);
  // An unknown flag does not stop the import: the scale falls back to 1 and one notice says so.
  EXPECT_DOUBLE_EQ(scale(head + "1.0,99,1HQ;", fuMetric_M, warnings), 1.0);
  EXPECT_EQ(warnings, 1u);
}

// Each damaged file and what becomes of it: refused whole (no entities), or read with
// the entity refused; always with a notice.
TEST(IgesListTest, BadInputIsRefusedWithANotice) {
  // Ten zeros and ten ones. The file gives K = 9, the last point's index, and degree M = 9, so K +
  // M + 2 = 20 knots are due, followed by ten weights and ten points. This curve is valid and
  // shows that degree 9 is accepted.
  const std::string knots9 = "0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,";
  std::string degree9 = "126,9,9,0,0,0,0," + knots9;
  for (int i = 0; i < 10; ++i) degree9 += "1,";
  for (int i = 0; i < 10; ++i) degree9 += std::to_string(i) + ",0,0,";
  degree9 += "0,1;";
  struct TCase {
    const char* Name;
    std::string File;
    bool FileRefused;
    int32_t Entities;
  };
  // After the file come whether it is refused whole and how many entities remain. In "huge counts"
  // K + 1 still fits 32 bits, but adding the degree overflows. "decreasing knots" has 0, 1, 0.5,
  // 1, and "weight zero" has the weights 0 and 1. "odd D records" is one full directory entry
  // followed by half of another, so one colour survives.
  const TCase cases[] = {
      {"degree 9", IgesEntityFile(126, degree9), false, 1},
      {"degree 30", IgesEntityFile(126, "126,1,30,0,0,0,0,0,1,1,1,0,0,0,1,1,1,0,1;"), false, 0},
      {"huge counts", IgesEntityFile(128, "128,2147483646,2147483646,3,3,0,0,1,0,0,0,0,0,0;"), false, 0},
      {"negative K", IgesEntityFile(126, "126,-1,1,0,0,0,0,0,1,1,0,0,0;"), false, 0},
      {"negative M", IgesEntityFile(128, "128,1,1,-1,1,0,0,1,0,0,0,1,0,1;"), false, 0},
      {"pointer past P",
       IgesFile(test::kIgesMetreGlobal, test::IgesDirectoryEntry(128, "9999", "0", "99999999"), {"128,1;"}), false, 0},
      {"overflowing value", IgesEntityFile(314, "314,1.0D+999,0,0;"), false, 0},
      {"NaN", IgesEntityFile(314, "314,NaN,0,0;"), false, 0},
      {"partly a number", IgesEntityFile(314, "314,1.2.3,0,0;"), false, 0},
      {"colour pointing to itself", IgesEntityFile(314, "314,10,20,30;", "-1"), false, 1},
      {"decreasing knots", IgesEntityFile(126, "126,1,1,0,0,0,0,0,1,0.5,1,1,1,0,0,0,1,1,1,0,1;"), false, 0},
      {"weight zero", IgesEntityFile(126, "126,1,1,0,0,0,0,0,0,1,1,0,1,0,0,0,1,1,1,0,1;"), false, 0},
      {"odd D records",
       IgesFile(test::kIgesMetreGlobal,
                {test::IgesDirectoryEntry(314, "1", "0", "1")[0], test::IgesDirectoryEntry(314, "1", "0", "1")[1],
                 test::IgesDirectoryEntry(314, "1", "0", "1")[0]},
                {"314,1,2,3;"}),
       false, 1},
      {"no G", test::IgesRecord("x", 'S', 1) + test::IgesRecord("S 1", 'T', 1), true, 0},
      {"no T", test::IgesRecord("x", 'S', 1) + test::IgesRecord(test::kIgesMetreGlobal, 'G', 1), true, 0},
      {"empty", "", true, 0},
      {"blank lines", "\r\n  \r\n", true, 0},
      {"compressed", test::IgesRecord("x", 'C', 1) + test::IgesRecord("x", 'G', 1), true, 0},
      {"binary", test::IgesRecord("x", 'B', 1) + std::string(3, '\0'), true, 0},
      {"unknown section", test::IgesRecord("x", 'S', 1) + test::IgesRecord("x", 'Q', 1), true, 0},
      {"bad delimiter", IgesFile("xx,;", {}, {}), true, 0},
      {"Hollerith past the end", IgesFile("1H,,1H;,99Hshort;", {}, {}), true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh list for each case, so a count can only come from that case's file.
    TNavoIGESList list;
    TNavoNotices notices;
    const TNavoIGESLoadStatus status = list.LoadFromText(c.File, notices);
    EXPECT_EQ(status, c.FileRefused ? TNavoIGESLoadStatus::Refused : TNavoIGESLoadStatus::Loaded);
    EXPECT_EQ(list.Count(), c.Entities);
    // Degree 9 and the colour pointing to itself are read whole, and their notices are left
    // unchecked. The odd directory also yields one entity, but its leftover record must be
    // reported, hence the exception by name.
    const bool readWhole = !c.FileRefused && c.Entities == 1 && std::string(c.Name) != "odd D records";
    if (!readWhole) {
      EXPECT_FALSE(notices.Empty());
    }
  }
}

TEST(IgesListTest, ColourPointersToNothingFindNoDefinition) {
  TNavoIGESList list;
  TNavoNotices notices;
  // The colour refers to directory entry 7, though the file holds only entry 1. Loading accepts
  // this, and the gap shows only at the lookup, as a null pointer that callers must expect.
  ASSERT_EQ(list.LoadFromText(IgesEntityFile(314, "314,10,20,30;", "-7"), notices), TNavoIGESLoadStatus::Loaded);
  EXPECT_EQ(list.ColorDefinition(7), nullptr);
  EXPECT_EQ(list.ColorDefinition(1), list.Entity(0));
}

TEST(IgesListTest, MissingFileIsReportedByName) {
  TNavoIGESList list;
  TNavoNotices notices;
  // Missing is a status apart from Refused, which stands for a file that was read but not
  // accepted.
  EXPECT_EQ(list.LoadFromFile("/nonexistent/x.igs", notices), TNavoIGESLoadStatus::Missing);
  EXPECT_EQ(notices.Items().at(0).Text, "File /nonexistent/x.igs does not exist.");
}

TEST(IgesListTest, SaveWritesTheIgsExtension) {
  test::ScratchFolder folder("navo_iges");
  TNavoIGESList list;
  std::string message;
  ASSERT_TRUE(list.SaveToFile(folder.File("model.txt"), message)) << message;
  // The given extension is replaced, not added to: model.txt becomes model.igs.
  EXPECT_TRUE(std::filesystem::exists(folder.File("model.igs")));
}

TEST(IgesListTest, CurveEvaluationClampsToTheValidRangeAndLowersTheDegree) {
  TNavoIgesEntity_126 curve(nullptr, 1);
  curve.Count = 2;
  curve.Degree = 3;
  // Six knots suit two points at degree 3 (2 + 3 + 1), but two points allow only degree 1. Value
  // lowers the degree in the curve itself, so Degree reads 1 afterwards and the middle is that of
  // a straight line.
  curve.Knots = {0, 0, 0, 1, 1, 1};
  curve.ControlPoints = {{0, 0, 0}, {2, 4, 6}};
  curve.Weights = {1, 1};
  EXPECT_EQ(curve.Value(0.5f), (T3DCoordinate{1, 2, 3}));
  EXPECT_EQ(curve.Degree, 1);
  // All-equal knots become uniform: an unclamped curve, sampled only on its valid range.
  TNavoIgesEntity_126 flat(nullptr, 1);
  flat.Count = 3;
  flat.Degree = 1;
  flat.Knots = {2, 2, 2, 2, 2};
  flat.ControlPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  flat.Weights = {1, 1, 1};
  EXPECT_NEAR(flat.Value(0.0f).X, 0.0f, 1e-6);
  EXPECT_NEAR(flat.Value(1.0f).X, 2.0f, 1e-6);
  // Five equal knots became 0, 0.25, 0.5, 0.75, 1. At degree 1 the valid range runs from the
  // second to the fourth, 0.25 to 0.75, yet parameters 0 and 1 give the end points.
  EXPECT_FLOAT_EQ(flat.Knots[1], 0.25f);
  TNavoIgesEntity_126 single(nullptr, 1);
  single.Count = 1;
  single.Degree = 3;
  // One point makes no curve: Value returns the zero point and Build stays false, though the test
  // sets no points, knots or weights.
  EXPECT_EQ(single.Value(0.5f), ZeroPoint);
  EXPECT_FALSE(single.Build);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// Thousands of damaged entries give a bounded list of notices, the rest counted.
TEST(IgesListTest, ManyRefusedEntriesAreSummed) {
  std::vector<std::string> directory;
  // Each entry is a pair of directory records whose parameter pointer, 9999, lies beyond the
  // single parameter record, so all 3000 are refused while the file itself still loads.
  for (int i = 0; i < 3000; ++i)
    for (const std::string& record : test::IgesDirectoryEntry(128, "9999", "0", "1")) directory.push_back(record);
  TNavoIGESList list;
  TNavoNotices notices;
  ASSERT_EQ(list.LoadFromText(test::IgesFile(test::kIgesMetreGlobal, directory, {"128;"}), notices),
            TNavoIGESLoadStatus::Loaded);
  EXPECT_EQ(list.Count(), 0);
  // The first 50 refusals get a notice each and one last notice sums up the rest: 3000 - 50 =
  // 2950.
  ASSERT_EQ(notices.Items().size(), 51u);
  EXPECT_EQ(notices.Items().back().Text, "2950 more entries were refused.");
}

}  // namespace
}  // namespace navo
