/*
 * Turns marker text or a run of binary floats into splines, with notices about what was left out.
 * Both file readers load the bytes through one helper and pass them to in-memory parsers. The text
 * parser grows one curve until an empty line or the end closes it; the section parser walks an
 * index through the values, where each count decides where the next section begins.
 */
#include "exchange/formats/marker_files.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/curves/spline.h"
#include "geometry/formatting.h"
#include "geometry/coordinates.h"

namespace navo {

namespace {

constexpr int32_t kErrorInLineString = 132;
// Consecutive section points closer than this are one point.
constexpr float kSectionPointTolerance = 0.001f;

// The points of one text line, or throws for a number that cannot be read.
float ReadMarkerNumber(int32_t LineIndex, std::string& Line) {
  const long double value = ReadFloatFromLine(LineIndex, Line);
  // Checked after narrowing: 1e300 is finite as a long double but infinite as a float. The text
  // thrown here is not shown, since ReadMarkerText catches it and writes its own notice.
  if (!std::isfinite(static_cast<float>(value))) throw std::runtime_error(GetUserString(5146));
  return static_cast<float>(value);
}

// A curve of one point is no curve: it is left out, and the notices say so, naming the
// line of that point.
void KeepCurve(TNavoMarkerRead& Read, std::unique_ptr<TNavoSpline>& Curve, int32_t PointLine) {
  if (Curve != nullptr && Curve->NumberOfPoints() >= 2)
    Read.Curves.push_back(std::move(Curve));
  else if (Curve != nullptr)
    Read.Notices.Add(FormatUserString(7643, {std::to_string(PointLine)}), TNavoNoticeKind::Warning);
  // Without this a lone point would stay and become the first point of the next curve. A null
  // curve passes through untouched, so several empty lines in a row do no harm.
  Curve.reset();
}

// The whole file, or a read that says it could not be opened.
bool ReadMarkerFileBytes(const std::string& FileName, std::string& Bytes, TNavoMarkerRead& Read) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) {
    Read.Opened = false;
    Read.Notices.Add(GetUserString(106));
    return false;
  }
  Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

TNavoMarkerRead ReadMarkerText(const std::string& Text) {
  TNavoMarkerRead read;
  std::istringstream in(Text);
  std::string line;
  std::getline(in, line);  // the title
  std::unique_ptr<TNavoSpline> curve;
  int32_t lastPoint = 0;
  for (int32_t number = 2; std::getline(in, line); ++number) {
    for (char& c : line)
      if (c == '\t') c = ' ';
    line = UpperCase(Trim(line));
    if (line == "EOF") break;
    if (line.empty()) {
      KeepCurve(read, curve, lastPoint);
      continue;
    }
    T3DCoordinate p;
    try {
      p.X = ReadMarkerNumber(number - 1, line);
      p.Y = ReadMarkerNumber(number - 1, line);
      p.Z = ReadMarkerNumber(number - 1, line);
    } catch (const std::exception&) {
      read.Notices.Add(GetUserString(kErrorInLineString) + " " + std::to_string(number));
      // The curve still being built is dropped here; those already closed by an empty line are
      // returned.
      return read;
    }
    line = Trim(line);
    // The three reads have taken their numbers off the line, so "1 2 3 knuckle" leaves KNUCKLE
    // here.
    const std::string mark = line.substr(0, line.find(' '));
    if (curve == nullptr) curve = std::make_unique<TNavoSpline>();
    curve->Add(p);
    lastPoint = number;
    if (mark == "1" || mark == "KNUCKLE") curve->SetKnuckle(curve->NumberOfPoints() - 1, true);
  }
  // Closes a curve that ends at EOF or at the end of the text with no empty line after it.
  KeepCurve(read, curve, lastPoint);
  return read;
}

TNavoMarkerRead ReadMarkerTextFile(const std::string& FileName) {
  TNavoMarkerRead read;
  std::string bytes;
  // The curves are held by unique_ptr and cannot be copied, so read has to be moved out of the
  // conditional.
  return ReadMarkerFileBytes(FileName, bytes, read) ? ReadMarkerText(bytes) : std::move(read);
}

TNavoMarkerRead ReadSectionData(const std::vector<float>& Values) {
  TNavoMarkerRead read;
  size_t at = 2;
  while (at + 1 < Values.size()) {
    const float count = Values[at];
    if (!std::isfinite(count) || count < 0.0f || count != std::floor(count)) {
      read.Curves.clear();
      read.Notices.Add(FormatUserString(1155, {std::to_string(count), std::to_string(at + 1)}));
      return read;
    }
    const float x = Values[at + 1];
    at += 2;
    // A count beyond the values left keeps what is there.
    const size_t wanted = static_cast<size_t>(count);
    // Whole pairs only: with 9 values and at = 4, left is 2 and the odd value is ignored.
    const size_t left = (Values.size() - at) / 2;
    if (wanted > left)
      read.Notices.Add(FormatUserString(1156, {std::to_string(wanted), std::to_string(left)}),
                       TNavoNoticeKind::Warning);
    const size_t n = std::min(wanted, left);
    auto curve = std::make_unique<TNavoSpline>();
    for (size_t i = 0; i < n; ++i, at += 2) {
      const T3DCoordinate p{x, Values[at], Values[at + 1]};
      // Measured from the last point kept, so steps of 0.0006 drop the second point but keep the
      // third, 0.0012 away.
      if (curve->NumberOfPoints() > 0 &&
          PointDistance(curve->Points(curve->NumberOfPoints() - 1), p) < kSectionPointTolerance)
        continue;
      curve->Add(p);
      curve->SetKnuckle(curve->NumberOfPoints() - 1, true);
    }
    if (curve->NumberOfPoints() > 0) read.Curves.push_back(std::move(curve));
    if (wanted > left) break;
  }
  return read;
}

TNavoMarkerRead ReadSectionFile(const std::string& FileName) {
  TNavoMarkerRead read;
  std::string bytes;
  if (!ReadMarkerFileBytes(FileName, bytes, read)) return read;
  // One to three trailing bytes are ignored: 10 bytes give 2 floats, taken in the machine's own
  // byte order.
  std::vector<float> values(bytes.size() / 4);
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
  return ReadSectionData(values);
}

}  // namespace navo
