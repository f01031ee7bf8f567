/*
 * Prepares hull sections and lays them out as lines of numbers. SeawayReducedSection cuts one
 * curve at the draft and brings its point count within the limit. SeawayHullLines writes sections
 * that are already filled in, and neither sorts nor thins them, so the caller has to supply them
 * in the order the header states. TSeawayRows breaks the spacings and points into rows.
 */
#include "exchange/formats/seaway_file.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "platform/number_format.h"

namespace navo {

namespace {

// Items appended as they come, a new line after every PerLine of them.
class TSeawayRows {
 public:
  TSeawayRows(std::vector<std::string>& Lines, size_t PerLine) : FLines(Lines), FPerLine(PerLine) {}
  // Writes out the last, unfilled row: 10 items at 9 to a line give a row of 9 and a row of 1. The
  // object must therefore go out of scope before anything else is added to the same lines.
  ~TSeawayRows() {
    if (FCount % FPerLine != 0) FLines.push_back(FLine);
  }
  TSeawayRows(const TSeawayRows&) = delete;
  TSeawayRows& operator=(const TSeawayRows&) = delete;
  void Add(const std::string& Item) {
    FLine += Item;
    if (++FCount % FPerLine == 0) {
      FLines.push_back(FLine);
      FLine.clear();
    }
  }

 private:
  std::vector<std::string>& FLines;
  size_t FPerLine, FCount = 0;
  std::string FLine;
};

}  // namespace

std::unique_ptr<TNavoSpline> SeawayReducedSection(TNavoSpline& Curve, float Draft, bool& TooMany) {
  auto section = std::make_unique<TNavoSpline>();
  T3DCoordinate min{1e20f, 1e20f, 1e20f}, max{-1e20f, -1e20f, -1e20f};
  Curve.Extents(min, max);
  if (max.Z > Draft) {
    // The plane is Z = Draft. Each piece between neighbouring breaks is judged by its middle: with
    // breaks 0, 0.4 and 1, the values at 0.2 and 0.7 decide which parts are copied.
    const std::vector<double> t = PlaneCrossingBreaks(Curve, T3DPlane{0, 0, 1, -Draft});
    for (size_t i = 1; i < t.size(); ++i)
      if (Curve.Value(0.5L * (t[i - 1] + t[i])).Z <= Draft)
        Curve.CopyPart(static_cast<float>(t[i - 1]), static_cast<float>(t[i]), *section);
  } else {
    section->Assign(Curve);
  }
  float criterion = 25;
  section->Simplify(criterion);
  // The criterion runs 25, 50, 100 and so on to 12800 at most, so the loop ends after nine
  // doublings even if the points stay too many.
  while (section->NumberOfPoints() > kSeawayMaxPoints && criterion < 10000) {
    criterion *= 2;
    section->Simplify(criterion);
  }
  const int32_t n = section->NumberOfPoints();
  TooMany = n > kSeawayMaxPoints;
  // At most 22 points get here, so the added one cannot pass the limit of 23. Fewer than two
  // points have no gap to split.
  if (n % 2 == 0 && n < kSeawayMaxPoints && n > 1) {
    int32_t widest = 0;
    for (int32_t i = 1; i + 1 < n; ++i)
      if (section->Parameter(i + 1) - section->Parameter(i) > section->Parameter(widest + 1) - section->Parameter(widest))
        widest = i;
    const float middle = 0.5f * (section->Parameter(widest) + section->Parameter(widest + 1));
    section->InsertPoint(widest + 1, section->Value(middle));
  }
  return section;
}

std::string SeawayNumber(float Value, int32_t Width, int32_t Decimals) {
  return PadLeft(FormatFixed(Value, 15, Decimals), Width, ' ');
}

std::vector<std::string> SeawayHullLines(const TNavoSeawayHull& Hull) {
  const std::vector<TNavoSeawaySection>& sections = Hull.Sections;
  const float first = sections.empty() ? 0.0f : sections.front().X;
  std::vector<std::string> lines = {"5.1", Hull.Name.substr(0, 80),
                                    SeawayNumber(Hull.Draft, 8, 3) + " " + SeawayNumber(0, 7, 3) + " " +
                                        SeawayNumber(Hull.Length, 7, 3) + " " +
                                        SeawayNumber(first < 0 ? -first : 0.0f, 7, 3),
                                    std::to_string(static_cast<int64_t>(sections.size()) - 1)};
  {
    // The block ends the object's life, and so writes its last row, before the next line is added.
    TSeawayRows spacings(lines, 9);
    for (size_t i = 1; i < sections.size(); ++i) spacings.Add(" " + SeawayNumber(sections[i].X - sections[i - 1].X, 7, 3));
  }
  lines.push_back("   1");
  // Stations aft of the origin count up to 0 at the first one at or ahead of it.
  int32_t number = 0;
  // Stations at X -4, -2, 0 and 3 are numbered -2, -1, 0 and 1. The count stops at the first X not
  // below 0 and so relies on the order aft to forward.
  for (size_t i = 0; i < sections.size() && sections[i].X < 0; ++i) --number;
  for (const TNavoSeawaySection& s : sections) {
    lines.push_back(PadLeft(std::to_string(number++), 4, ' ') +
                    PadLeft(std::to_string(static_cast<int64_t>(s.Points.size()) - 1), 4, ' ') + "   0.0");
    TSeawayRows points(lines, 4);
    for (const T3DCoordinate& p : s.Points)
      points.Add(" " + SeawayNumber(p.Y < 0 ? 0.0f : p.Y, 7, 3) + " " + SeawayNumber(p.Z, 7, 3));
  }
  lines.push_back("  1.0  1.0  1.0");
  lines.push_back("*** End of file ***");
  return lines;
}

}  // namespace navo
