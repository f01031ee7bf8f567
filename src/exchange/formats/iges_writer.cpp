// Writing an IGES file: the parameter data and directory entry of each entity at once,
// then the start, global and terminate sections around them.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "exchange/formats/iges_fields.h"
#include "exchange/formats/iges_list.h"
#include "foundation/atomic_file.h"
#include "foundation/user_strings.h"
#include "geometry/curves/nurbs_curve.h"
#include "geometry/formatting.h"
#include "platform/number_format.h"
#include "geometry/geometry_error.h"
#include "geometry/surfaces/nurbs_surface.h"
#include "platform/system_services.h"

namespace navo {

namespace {

// Columns 1-72, the section letter and the sequence number in 7 columns.
std::string IGESRecord(const std::string& Data, char Section, size_t Number) {
  // With 72 data columns this makes 72 + 1 + 7 = 80 characters, the record length the reader steps
  // by, with the letter in column 73. Longer data is cut.
  return PadRight(Data.substr(0, kIGESDataColumns), kIGESDataColumns) + Section + PadLeft(std::to_string(Number), 7, ' ');
}

// The width must match the 8-column slices that ReadEntries takes from the directory lines; nine
// such fields fill 72 columns.
std::string Field8(int64_t Value) { return PadLeft(std::to_string(Value), 8, ' '); }

// Knots mapped onto 0..1 over their own ends, so no knot is clipped.
std::string KnotTexts(const TFloatArray& Knots, char Delimiter) {
  std::string text;
  // Knots 2, 2, 4, 6 become 0, 0, 0.5, 1. When all knots are equal there is no span to divide by
  // and they are written as they are; an empty vector gives empty text.
  const long double low = Knots.empty() ? 0.0L : Knots.front(), high = Knots.empty() ? 1.0L : Knots.back();
  for (float k : Knots) {
    const long double scaled = high > low ? (k - low) / (high - low) : k;
    text += IGESReal(6, scaled) + Delimiter;
  }
  return text;
}

// A delimiter also follows the last coordinate, so the caller can append the next field directly.
std::string PointText(const T3DCoordinate& P, char Delimiter) {
  return IGESReal(5, P.X) + Delimiter + IGESReal(5, P.Y) + Delimiter + IGESReal(5, P.Z) + Delimiter;
}

// Global parameter texts packed into 72-column records: a record ends only after a
// delimiter outside a string; a string that does not fit fills its record to exactly
// 72 columns and goes on in the next, so a reader joining the records gets it whole.
std::vector<std::string> PackGlobalRecords(const std::vector<std::pair<std::string, bool>>& Tokens) {
  // Starts with one empty record so that back() is valid for the first token. Each token carries
  // its own delimiter, and joining the records gives back the tokens in order.
  std::vector<std::string> records(1);
  for (const auto& [token, isString] : Tokens) {
    std::string& last = records.back();
    if (last.size() + token.size() <= kIGESDataColumns) {
      last += token;
      continue;
    }
    // A token that fits into a record of its own moves there whole; a string is split only when it
    // is longer than that.
    if (!isString || token.size() <= kIGESDataColumns) {
      records.push_back(token);
      continue;
    }
    std::string rest = token;
    while (!rest.empty()) {
      std::string& current = records.back();
      // A string of 100 characters with 60 columns already used is split into 12, 72 and 16. When
      // a record is exactly full, room is 0 and the next one is opened before anything is cut from
      // rest.
      const size_t room = kIGESDataColumns - current.size();
      if (room == 0) {
        records.emplace_back();
        continue;
      }
      current += rest.substr(0, room);
      rest.erase(0, std::min(room, rest.size()));
    }
  }
  return records;
}

}  // namespace

// Also resets the names and the system ID, so they have to be set after this call. FIGESunits and
// TimeStamp are not touched.
void TNavoIGESList::Clear() {
  FStartSection.clear();
  FGlobalSection.clear();
  FDirectorySection.clear();
  FParameterSection.clear();
  FTerminateSection.clear();
  FNumberOfSurfaces = FNumberOfCurves = 0;
  FMaxCoordinate = 0.0f;
  FSystemID.clear();
  FFileCreatedBy.clear();
  FFileName.clear();
  FEntities.clear();
  FGlobal = {};
  FParameterDelimiter = ',';
  FRecordDelimiter = ';';
}

// Add_Entity_126 and Add_Entity_128 call this for every control point they write.
// BuildGlobalSection puts the result into the global section as the largest coordinate, hence the
// absolute values.
void TNavoIGESList::RaiseMaxCoordinate(const T3DCoordinate& P) {
  for (float v : {P.X, P.Y, P.Z}) FMaxCoordinate = std::max(FMaxCoordinate, std::fabs(v));
}

// Takes Parameters by value because the text is used up piece by piece. A missing record delimiter
// is added, so callers may end the text with it or leave it out.
void TNavoIGESList::AddEntity(int32_t EntityNumber, int32_t ColorNumber, std::string Parameters) {
  if (Parameters.empty() || Parameters.back() != FRecordDelimiter) Parameters += FRecordDelimiter;
  // Taken before the two directory lines are added, this is the number of the first of them: with
  // two entities present the section has 4 lines and the new entry is number 5.
  const size_t directoryNumber = FDirectorySection.size() + 1;
  std::vector<std::string> pieces;
  while (!Parameters.empty()) {
    size_t length = std::min(kIGESParameterColumns, Parameters.size());
    // Fields are never split: the piece ends in a delimiter where one is in reach.
    if (length < Parameters.size()) {
      // Searches backwards for the last delimiter in reach; one at the 60th character gives a
      // piece of 60. With none in reach the piece keeps its full length, so every round removes
      // something and the loop ends.
      size_t cut = length;
      while (cut > 0 && Parameters[cut - 1] != FParameterDelimiter && Parameters[cut - 1] != FRecordDelimiter) --cut;
      if (cut > 0) length = cut;
    }
    pieces.push_back(Parameters.substr(0, length));
    Parameters.erase(0, length);
  }
  // Counted from 1, and read before the pieces are added below, so it points at the first of them.
  const size_t firstLine = FParameterSection.size() + 1;
  // The field order must agree with ReadEntries, which takes the pointer from the second field
  // here, and the colour and line count from the third and fourth field of the next line. The
  // eight blanks there are the label.
  FDirectorySection.push_back(Field8(EntityNumber) + Field8(static_cast<int64_t>(firstLine)) + Field8(0) + Field8(1) +
                              Field8(0) + Field8(0) + Field8(0) + Field8(0) + "00000000");
  FDirectorySection.push_back(Field8(EntityNumber) + Field8(0) + Field8(ColorNumber) +
                              Field8(static_cast<int64_t>(pieces.size())) + Field8(0) + Field8(0) + Field8(0) +
                              std::string(8, ' ') + Field8(0));
  // The number behind each piece leads back to the directory entry. SplitRecords cuts it off again
  // when reading.
  for (const std::string& piece : pieces)
    FParameterSection.push_back(PadRight(piece, kIGESParameterColumns + 1) +
                                PadLeft(std::to_string(directoryNumber), 7, ' '));
}

void TNavoIGESList::Add_Entity_126(TNavoNURBCurve& Curve, int32_t ColorIndex) {
  // The knot vector is read below, so a curve that is not built must be rebuilt first.
  if (!Curve.Build()) Curve.Rebuild();
  const char d = FParameterDelimiter;
  const int32_t n = Curve.NumberOfPoints();
  // The format wants the highest index of the control points rather than their count: 4 points of
  // degree 3 start as 126,3,3.
  std::string text = "126" + std::string(1, d) + std::to_string(n - 1) + d + std::to_string(Curve.Degree()) + d;
  text += std::string("0") + d + "0" + d + "0" + d + "0" + d;
  text += KnotTexts(Curve.KnotVector(), d);
  // One weight per control point, all equal. The format puts every weight before the first point,
  // so the points need a loop of their own.
  for (int32_t i = 0; i < n; ++i) text += std::string("1.0") + d;
  for (int32_t i = 0; i < n; ++i) {
    text += PointText(Curve.Points(i), d);
    RaiseMaxCoordinate(Curve.Points(i));
  }
  // The parameter range is 0 to 1 because KnotTexts has mapped the knots onto it.
  text += IGESReal(5, 0.0L) + d + IGESReal(5, 1.0L) + FRecordDelimiter;
  AddEntity(126, ColorIndex, text);
  ++FNumberOfCurves;
}

// Columns are the first parameter direction: their count, degree and knots come before those of
// the rows, and in the point loop the column index runs fastest. Swapping the loops would
// transpose the net.
void TNavoIGESList::Add_Entity_128(TNavoNURBSurface& Surface, int32_t ColorIndex) {
  const char d = FParameterDelimiter;
  const int32_t cols = Surface.ColCount(), rows = Surface.RowCount();
  std::string text = "128" + std::string(1, d) + std::to_string(cols - 1) + d + std::to_string(rows - 1) + d +
                     std::to_string(Surface.ColDegree()) + d + std::to_string(Surface.RowDegree()) + d;
  // The third flag marks the surface as polynomial, which fits the equal weights written below.
  text += std::string("0") + d + "0" + d + "1" + d + "0" + d + "0" + d;
  text += KnotTexts(Surface.ColKnotVector(), d) + KnotTexts(Surface.RowKnotVector(), d);
  for (int32_t i = 0; i < cols * rows; ++i) text += std::string("1.0") + d;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      text += PointText(Surface.Point(r, c), d);
      RaiseMaxCoordinate(Surface.Point(r, c));
    }
  // Start and end for the columns, then for the rows, both 0 to 1 to match the mapped knots.
  text += IGESReal(5, 0.0L) + d + IGESReal(5, 1.0L) + d + IGESReal(5, 0.0L) + d + IGESReal(5, 1.0L) +
          FRecordDelimiter;
  AddEntity(128, ColorIndex, text);
  ++FNumberOfSurfaces;
}

// Returns the colour number for later entities. It is negative because a positive number would
// mean one of the predefined colours: a definition added first gives -1, one added right after it
// gives -3.
int32_t TNavoIGESList::Add_Entity_314(TColor Color) {
  const char d = FParameterDelimiter;
  // Must be read before AddEntity adds its two lines, or the number would point behind the
  // definition.
  const int32_t directory = static_cast<int32_t>(FDirectorySection.size()) + 1;
  std::string text = "314";
  // The entity lists red, green and blue in percent, taken from the lowest byte upwards: 255
  // becomes 100 and 51 becomes 20.
  for (int shift : {0, 8, 16}) text += d + IGESReal(3, ((Color >> shift) & 0xFF) * 100.0L / 255.0L);
  AddEntity(314, 0, text + FRecordDelimiter);
  return -directory;
}

void TNavoIGESList::BuildGlobalSection() {
  // Just metres and feet have a flag and name below. Other units throw before FGlobalSection is
  // replaced.
  if (FIGESunits != fuMetric_M && FIGESunits != fuImperial_FT) throw TNavoGeometryError(GetUserString(410));
  // A caller that sets TimeStamp gets the same text at every save; otherwise the local time goes
  // in.
  const std::string stamp = TimeStamp.empty() ? LocalTimeText("%Y%m%d.%H%M%S") : TimeStamp;
  std::string maxCoordinate = FormatFixed(FMaxCoordinate, 7, 6);
  // Decides both the unit flag and the unit name, which must agree. The flags 6 and 4 are the ones
  // MetresPerUnit reads back as 1.0 and 0.3048 metres.
  const bool metric = FIGESunits == fuMetric_M;
  // Each global parameter and whether it is a string.
  const std::vector<std::pair<std::string, bool>> parameters = {
      {IGESHollerith(std::string(1, FParameterDelimiter)), true},
      {IGESHollerith(std::string(1, FRecordDelimiter)), true},
      {IGESHollerith(ProgramName()), true},
      {IGESHollerith(FFileName), true},
      {IGESHollerith(FSystemID), true},
      {IGESHollerith(FSystemID), true},
      {"32", false},
      {"38", false},
      {"6", false},
      {"308", false},
      {"15", false},
      {"", false},
      {"1.0000", false},
      {metric ? "6" : "4", false},
      {metric ? "1HM" : "2HFT", true},
      {"1", false},
      {"1.0000", false},
      {IGESHollerith(stamp), true},
      {FormatFixed(0.01L, 15, 6), false},
      {maxCoordinate, false},
      {IGESHollerith(FFileCreatedBy), true},
      {"", false},
      // IGES 5.1: the file holds nothing a later version brought.
      {"9", false},
      {"1", false},
      {IGESHollerith(stamp), true}};
  // Each parameter is joined to its delimiter before packing, and the last one gets the record
  // delimiter, where reading stops. An empty parameter thus still leaves its delimiter and keeps
  // the later ones in place.
  std::vector<std::pair<std::string, bool>> tokens;
  for (size_t i = 0; i < parameters.size(); ++i)
    tokens.emplace_back(parameters[i].first + (i + 1 < parameters.size() ? FParameterDelimiter : FRecordDelimiter),
                        parameters[i].second);
  FGlobalSection = PackGlobalRecords(tokens);
}

std::string TNavoIGESList::FileText() {
  FStartSection = {"Vantrelia IGES file. (www.vantrelia.example)"};
  // Rebuilt at every save: a second save writes the same single global section.
  BuildGlobalSection();
  std::string terminate;
  // Counted after BuildGlobalSection, as the number of global records depends on how the texts
  // were packed. Each count takes a letter and 7 columns, so the four fill 32.
  const std::pair<char, size_t> counts[] = {{'S', FStartSection.size()},
                                            {'G', FGlobalSection.size()},
                                            {'D', FDirectorySection.size()},
                                            {'P', FParameterSection.size()}};
  for (const auto& [letter, count] : counts) terminate.append(1, letter).append(PadLeft(std::to_string(count), 7, ' '));
  FTerminateSection = {terminate};
  std::string text;
  const std::pair<const std::vector<std::string>*, char> sections[] = {{&FStartSection, 'S'},
                                                                       {&FGlobalSection, 'G'},
                                                                       {&FDirectorySection, 'D'},
                                                                       {&FParameterSection, 'P'},
                                                                       {&FTerminateSection, 'T'}};
  // The sections must come in this order, and the numbering starts again at 1 in each, which is
  // what the pointers in the directory and parameter lines count by.
  for (const auto& [records, letter] : sections)
    for (size_t i = 0; i < records->size(); ++i) text += IGESRecord((*records)[i], letter, i + 1) + "\r\n";
  return text;
}

// The extension of Filename is replaced or added, so both hull.dat and hull are written as
// hull.igs. The text is complete before the target is touched, so a unit refused by
// BuildGlobalSection throws without writing.
bool TNavoIGESList::SaveToFile(const std::string& Filename, std::string& Message) {
  const std::string text = FileText();
  const std::filesystem::path target = std::filesystem::path(Filename).replace_extension(".igs");
  // A view of the bytes in text, which must stay alive and unchanged until the write returns.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return WriteFileAtomically(target, std::span<const uint8_t>(bytes, text.size()), &Message);
}

}  // namespace navo
