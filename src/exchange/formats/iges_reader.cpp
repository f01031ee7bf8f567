// Reading an IGES file: records into sections, the delimiters and parameters of the
// global section, then one entity per directory entry of a known type.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "exchange/formats/iges_fields.h"
#include "exchange/formats/iges_list.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr size_t kRecordLength = 80;
constexpr size_t kSectionColumn = 72;  // column 73, counted from 0

// An offset past the end gives an empty string, where substr itself would throw out_of_range.
std::string RecordColumns(const std::string& Record, size_t First, size_t Count) {
  return First < Record.size() ? Record.substr(First, Count) : std::string();
}

// Metres per unit of the IGES units flag; 0 for an unknown flag.
double MetresPerUnit(int64_t Flag) {
  // Flag 3 has no case here because it means that the unit is given by name. UnitScale turns it
  // into another flag through FlagOfUnitName before it asks for the size.
  switch (Flag) {
    case 1: return 0.0254;
    case 2: return 0.001;
    case 4: return 0.3048;
    case 5: return 1609.344;
    case 6: return 1.0;
    case 7: return 1000.0;
    case 8: return 0.0000254;
    case 9: return 1e-6;
    case 10: return 0.01;
    case 11: return 2.54e-8;
    default: return 0.0;
  }
}

// The flag a unit name of G15 stands for (flag 3); 0 when unknown.
int64_t FlagOfUnitName(std::string Name) {
  // Name is a copy, so the caller's field keeps its case. Just the ASCII letters are raised, which
  // keeps the comparison independent of the locale.
  for (char& c : Name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  static const std::pair<const char*, int64_t> kNames[] = {
      {"IN", 1}, {"INCH", 1}, {"MM", 2}, {"FT", 4}, {"MI", 5},   {"M", 6},
      {"KM", 7}, {"MIL", 8},  {"UM", 9}, {"CM", 10}, {"UIN", 11}};
  for (const auto& [name, flag] : kNames)
    if (Name == name) return flag;
  // MetresPerUnit has no case for 0 either, so an unknown name ends in the same warning of
  // UnitScale as an unknown flag.
  return 0;
}

// The types here must agree with the type test in ReadEntries, which calls Process on the result
// without testing for null. A new entity class needs its number in both places.
std::unique_ptr<TNavoIGESEntity> NewEntity(int64_t Type, TNavoIGESList* Owner, int32_t DirectoryIndex) {
  switch (Type) {
    case 126: return std::make_unique<TNavoIgesEntity_126>(Owner, DirectoryIndex);
    case 128: return std::make_unique<TNavoIgesEntity_128>(Owner, DirectoryIndex);
    case 314: return std::make_unique<TNavoIgesEntity_314>(Owner, DirectoryIndex);
    default: return nullptr;
  }
}

}  // namespace

// A file that is missing, too large or unreadable is reported before LoadFromText runs, so the
// list keeps its former content. Once LoadFromText is called the old content is gone, even when
// the new text is refused.
TNavoIGESLoadStatus TNavoIGESList::LoadFromFile(const std::string& Filename, TNavoNotices& Notices) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(Filename, error)) {
    Notices.Add(FormatUserString(1140, {Filename}));
    return TNavoIGESLoadStatus::Missing;
  }
  const uintmax_t size = std::filesystem::file_size(Filename, error);
  // On failure file_size returns the largest uintmax_t, which would pass for an oversized file.
  // Testing error first picks the right message and status.
  if (error || size > kMaxFileSize) {
    Notices.Add(FormatUserString(error ? 1141 : 5149, {Filename}));
    return error ? TNavoIGESLoadStatus::Unreadable : TNavoIGESLoadStatus::Refused;
  }
  std::ifstream file(Filename, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // Fewer bytes than the size asked for above, as when the file shrinks in between, make read fail
  // and count as unreadable. An empty file passes and is refused as blank text by SplitRecords.
  if (!file || !file.read(text.data(), static_cast<std::streamsize>(size))) {
    Notices.Add(FormatUserString(1141, {Filename}));
    return TNavoIGESLoadStatus::Unreadable;
  }
  return LoadFromText(text, Notices);
}

TNavoIGESLoadStatus TNavoIGESList::LoadFromText(std::string_view Text, TNavoNotices& Notices) {
  Clear();
  // The order matters: the global section can be joined only after the records are sorted, and
  // ReadEntities needs the delimiters it yields. The second Clear drops sections filled before the
  // refusal.
  if (!SplitRecords(Text, Notices) || !ReadGlobalSection(Notices)) {
    Clear();
    return TNavoIGESLoadStatus::Refused;
  }
  ReadEntities(Notices);
  return TNavoIGESLoadStatus::Loaded;
}

bool TNavoIGESList::SplitRecords(std::string_view Text, TNavoNotices& Notices) {
  if (Text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    Notices.Add(GetUserString(1142));
    return false;
  }
  // The first record's section letter tells the binary ("B") and compressed ("C") forms.
  const std::string_view first = Text.substr(0, Text.find('\n'));
  const char letter = first.size() > kSectionColumn ? first[kSectionColumn] : ' ';
  // Refusing every NUL here also lets ReadGlobalSection use '\0' as a delimiter that cannot occur
  // in the text.
  if (Text.find('\0') != std::string_view::npos || letter == 'B') {
    Notices.Add(GetUserString(1143));
    return false;
  }
  if (letter == 'C') {
    Notices.Add(GetUserString(1144));
    return false;
  }
  size_t lineNumber = 0;
  size_t at = 0;
  while (at < Text.size()) {
    size_t end = Text.find('\n', at);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    // Without this an 80-column line ending in CR LF would count 81 characters, and the lone CR
    // would become a second record with a blank section letter, refusing the file.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A longer line holds several records one after the other.
    for (size_t first = 0; first < line.size(); first += kRecordLength) {
      std::string record(line.substr(first, kRecordLength));
      // Padding makes column 73 readable in a short record. A line of 200 characters gives records
      // at 0, 80 and 160; the last has 40 characters, so its section letter is blank and the file
      // is refused. An empty line gives no record at all.
      record.resize(kRecordLength, ' ');
      const std::string data = record.substr(0, kSectionColumn);
      switch (record[kSectionColumn]) {
        case 'S': case 's': FStartSection.push_back(data); break;
        case 'G': case 'g': FGlobalSection.push_back(data); break;
        case 'D': case 'd': FDirectorySection.push_back(data); break;
        // The cut removes the directory number that AddEntity writes behind the data, so the
        // parameter lines of an entity can be joined without it.
        case 'P': case 'p': FParameterSection.push_back(data.substr(0, kIGESParameterColumns)); break;
        case 'T': case 't': FTerminateSection.push_back(data); break;
        default:
          Notices.Add(GetUserString(411) + " " + std::to_string(lineNumber));
          return false;
      }
    }
  }
  // Both sections are tested before returning, so a file lacking both gets both notices.
  if (FGlobalSection.empty()) Notices.Add(GetUserString(1145));
  if (FTerminateSection.empty()) Notices.Add(GetUserString(1146));
  return !FGlobalSection.empty() && !FTerminateSection.empty();
}

// The first two fields define the delimiters needed to split the others, so they are peeled off by
// hand. From "1H,,1H;,4HTEST," the first four characters give the comma, then "1H;" gives the
// semicolon, and the rest is split with both.
bool TNavoIGESList::ReadGlobalSection(TNavoNotices& Notices) {
  std::string text;
  for (const std::string& record : FGlobalSection) text += record;
  const auto invalid = [&] {
    Notices.Add(GetUserString(1147));
    return false;
  };
  if (text.empty()) return invalid();
  // An empty first field stands for the default comma, and the comma found here is the one that
  // ends that field.
  if (text[0] == ',') {
    FParameterDelimiter = ',';
    text.erase(0, 1);
  } else if (text.size() >= 4 && text.compare(0, 2, "1H") == 0 && text[3] == text[2]) {
    FParameterDelimiter = text[2];
    text.erase(0, 4);
  } else {
    return invalid();
  }
  // The second field is empty when the parameter delimiter follows at once; the record delimiter
  // is then the default semicolon.
  if (!text.empty() && text[0] == FParameterDelimiter) {
    FRecordDelimiter = ';';
    text.erase(0, 1);
  } else {
    // The record delimiter is still unknown, so '\0' takes its place for this one field.
    TNavoIGESFields second(text, FParameterDelimiter, '\0');
    const std::optional<std::string> field = second.Next();
    if (!field || field->size() != 1 || (*field)[0] == FParameterDelimiter) {
      Notices.Add(GetUserString(1148));
      return false;
    }
    FRecordDelimiter = (*field)[0];
    text = std::string(second.Rest());
  }
  // The two delimiters go in first so that later fields keep their places in the section, where
  // UnitScale looks up 13, 14 and 15.
  FGlobal.Fields = {std::string(1, FParameterDelimiter), std::string(1, FRecordDelimiter)};
  TNavoIGESFields fields(text, FParameterDelimiter, FRecordDelimiter);
  while (std::optional<std::string> field = fields.Next()) FGlobal.Fields.push_back(*field);
  if (fields.Malformed()) {
    Notices.Add(GetUserString(1149));
    return false;
  }
  return true;
}

// Gives the factor from lengths in the file to the unit To. An empty unit flag counts as 1,
// inches, and an empty scale as 1. An unknown unit yields 1.0, leaving the numbers as they are,
// while a bad scale is just left out of the factor.
double TNavoIGESList::UnitScale(TNavoUnitType To, TNavoNotices& Notices) const {
  const std::optional<int64_t> flag = ReadIGESInteger(FGlobal.Field(14).empty() ? "1" : FGlobal.Field(14));
  int64_t unit = flag.value_or(0);
  if (unit == 3) unit = FlagOfUnitName(FGlobal.Field(15));
  double metres = MetresPerUnit(unit);
  if (metres == 0.0) {
    Notices.Add(GetUserString(1150), TNavoNoticeKind::Warning);
    return 1.0;
  }
  const std::optional<double> scale = ReadIGESReal(FGlobal.Field(13).empty() ? "1" : FGlobal.Field(13));
  if (!scale || *scale <= 0.0) {
    Notices.Add(GetUserString(1151), TNavoNoticeKind::Warning);
  } else {
    // The scale is the ratio of model to real size, so it divides: millimetres at scale 0.5 give
    // 0.001 / 0.5 = 0.002 metres per file unit.
    metres /= *scale;
  }
  // The factor alone goes through the single-precision conversion of lengths.
  return To == fuMetric_M ? metres : metres * ConvertLength(fuMetric_M, To, 1.0f);
}

void TNavoIGESList::ReadEntities(TNavoNotices& Notices) {
  size_t dropped = 0;
  ReadEntries(Notices, dropped);
  if (dropped > 0) Notices.Add(FormatUserString(5150, {std::to_string(dropped)}));
}

// Each entry takes two directory lines. An entry that cannot be read is reported and skipped, and
// the loop goes on with the next.
void TNavoIGESList::ReadEntries(TNavoNotices& FileNotices, size_t& Dropped) {
  // An unpaired last line is reported but not read, as the loop below needs k + 1 inside the
  // section.
  if (FDirectorySection.size() % 2 != 0)
    FileNotices.Add(GetUserString(1152),
                    TNavoNoticeKind::Warning);
  // Entities may not share parameter lines beyond the section's own length, so the work
  // stays in proportion to the file.
  size_t linesLeft = FParameterSection.size();
  // What each entry has to say, of which the first kMaxEntityNotices are passed on: a
  // damaged file may have millions of entries.
  TNavoNotices Notices;
  const auto pass = [&] {
    for (TNavoNotice& notice : Notices.Take()) {
      // The limit is compared with what FileNotices holds in all, earlier warnings included.
      // Notices beyond it are counted in Dropped, which ReadEntities reports as one number.
      if (FileNotices.Items().size() < kMaxEntityNotices) {
        FileNotices.Add(std::move(notice.Text), notice.Kind);
      } else {
        ++Dropped;
      }
    }
  };
  // pass stands in the step of the loop so that it also runs after each continue; otherwise the
  // notice of a refused entry would wait for a later one.
  for (size_t k = 0; k + 1 < FDirectorySection.size(); k += 2, pass()) {
    const std::string& line1 = FDirectorySection[k];
    const std::string& line2 = FDirectorySection[k + 1];
    // Directory lines are numbered from 1 and an entry goes by its first line, so the indices are
    // 1, 3, 5 and so on.
    const int32_t directoryIndex = static_cast<int32_t>(k + 1);
    const std::optional<int64_t> type = ReadIGESInteger(RecordColumns(line1, 0, 8));
    if (!type || (*type != 126 && *type != 128 && *type != 314)) continue;
    TNavoIGESEntityData data;
    data.EntityNumber = *type;
    const std::optional<int64_t> pointer = ReadIGESInteger(RecordColumns(line1, 8, 8));
    const std::optional<int64_t> color = ReadIGESInteger(RecordColumns(line2, 16, 8));
    const std::optional<int64_t> lines = ReadIGESInteger(RecordColumns(line2, 24, 8));
    const auto refusal = [&](int32_t Why) {
      return FormatUserString(1139, {std::to_string(*type), std::to_string(directoryIndex), GetUserString(Why)});
    };
    const size_t sectionLines = FParameterSection.size();
    // The line count is compared with a difference, so no sum can overflow: with 10 lines and
    // pointer 8, at most 10 - 8 + 1 = 3 lines are left. Testing the pointer first keeps the
    // unsigned difference from wrapping.
    if (!pointer || !lines || !color || *pointer < 1 || *lines < 1 || static_cast<uint64_t>(*pointer) > sectionLines ||
        static_cast<uint64_t>(*lines) > sectionLines - static_cast<uint64_t>(*pointer) + 1) {
      Notices.Add(refusal(5151));
      continue;
    }
    // With a section of 10 lines, an entry that takes all 10 leaves 0, and a second entry pointing
    // at any of them is refused.
    if (static_cast<uint64_t>(*lines) > linesLeft) {
      Notices.Add(refusal(5152));
      continue;
    }
    // The lines are charged before Process, so an entry that fails there has used them up too.
    linesLeft -= static_cast<size_t>(*lines);
    data.FirstParameterLine = *pointer;
    data.ParameterLineCount = *lines;
    data.ColorNumber = *color;
    data.EntityLabel = RecordColumns(line2, 56, 8);
    std::string parameters;
    for (int64_t i = *pointer - 1; i < *pointer - 1 + *lines; ++i) parameters += FParameterSection[i];
    std::unique_ptr<TNavoIGESEntity> entity = NewEntity(*type, this, directoryIndex);
    // An entity whose Process returns false is not stored and is destroyed at the end of this
    // round.
    if (entity->Process(data, parameters, FParameterDelimiter, FRecordDelimiter, Notices))
      FEntities.push_back(std::move(entity));
  }
}

// DirectoryIndex is the positive line number, whereas entities refer to a colour by its negative,
// as Add_Entity_314 returns it. The list owns the result, which lasts no longer than the next
// Clear. The cast relies on NewEntity pairing type 314 with this class.
const TNavoIgesEntity_314* TNavoIGESList::ColorDefinition(int32_t DirectoryIndex) const {
  for (const auto& entity : FEntities)
    if (entity->DirectoryIndex() == DirectoryIndex && entity->EntityNumber() == 314)
      return static_cast<const TNavoIgesEntity_314*>(entity.get());
  return nullptr;
}

}  // namespace navo
