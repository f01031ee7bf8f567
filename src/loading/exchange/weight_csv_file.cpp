/*
 * Turns the text of a separated file into weight items of a load case list, updating items the
 * list already has and adding the rest. The text is cut into lines, a layout is chosen from the
 * separators found, and the lines are then walked once, with the latest group line as the current
 * state. An item line is parsed and checked as a whole before the list is touched, so a refused
 * line leaves nothing half stored. The file import only loads the text and hands it to the same
 * reader.
 */
#include "loading/exchange/weight_csv_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/value_rules.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "loading/exchange/weight_list_file.h"
#include "loading/load_case_item_rules.h"
#include "loading/load_case_list.h"
#include "loading/loading_host.h"
#include "loading/weight_item.h"
#include "model/weight_group.h"
#include "geometry/numeric_tables.h"

namespace navo {

namespace {

constexpr int32_t kNotANumberString = 1652;
constexpr int32_t kNoSideCodeString = 1653;

// Blank lines are kept as empty entries, so an index plus one is the line's number in the file,
// which the warnings rely on. Carriage returns are dropped wherever they stand, and a last line
// without a line end still counts.
std::vector<std::string> CsvLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : Text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> CsvFields(const std::string& Line, char Separator) {
  TNavoStringArray parts;
  int32_t count = 0;
  SplitText(Separator, Line, parts, count);
  parts.resize(static_cast<size_t>(count));
  return parts;
}

// Reads Field, the decimal character taken as ".", into Value as the item's setter would
// store it under Rule; empty, or why not, naming the field: a number its setter would not
// keep is refused, never stored as another.
std::string ReadCsvNumber(std::string Field, char Decimal, const TNavoValueRule& Rule, float& Value) {
  // With "," as the decimal character "1,5" becomes "1.5"; a "." already in the field is left as
  // it is.
  std::replace(Field.begin(), Field.end(), Decimal, '.');
  const std::optional<long double> read = TextToFloat(Field);
  if (!read) return FormatUserString(kNotANumberString, {Rule.Field(), Trim(Field)});
  const auto value = static_cast<double>(*read);
  // The range is tested on the double first, because converting a value beyond FLT_MAX to float is
  // undefined; only then is the rule asked about the float that would be stored.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX || !Rule.Accepts(static_cast<float>(value)))
    return RefusalText(Rule, value);
  Value = static_cast<float>(value);
  return {};
}

// The sign of the transverse distance for a side code, nullopt for no code.
std::optional<float> CsvSideSign(const std::string& Code) {
  // Blanks around the code make it none of the six.
  if (Code != Trim(Code)) return std::nullopt;
  const std::string c = ExchangeKey(Code);
  if (c == "P" || c == "PS") return 1.0f;
  if (c == "S" || c == "SB") return -1.0f;
  if (c == "C" || c == "CL") return 0.0f;
  return std::nullopt;
}

// One parsed item line. Y already carries the sign of its side code, and Aft and Forward stay 0
// unless the line has exactly eight fields.
struct TCsvItem {
  std::string Description;
  float Weight = 0, Z = 0, X = 0, Y = 0, Aft = 0, Forward = 0;
};

// The item of an item line, or in Why the first field that cannot be stored.
std::optional<TCsvItem> CsvItem(const std::vector<std::string>& Fields, char Decimal, std::string& Why) {
  TCsvItem item;
  item.Description = Fields[0];
  float distance = 0.0f;
  struct TRead {
    size_t Field;
    const TNavoValueRule& Rule;
    float& Value;
  };
  // Each row ties a field's position to its rule and target. The file gives the vertical centre
  // before the longitudinal one, so field 2 goes to Z and field 3 to X. The rows are read in this
  // order and the first failure is the one reported.
  std::vector<TRead> reads{{1, kItemWeightRule, item.Weight},
                           {2, kItemCentreRules[2], item.Z},
                           {3, kItemCentreRules[0], item.X},
                           {4, kItemCentreRules[1], distance}};
  if (Fields.size() == 8) {
    reads.push_back({6, kItemAftBoundaryRule, item.Aft});
    reads.push_back({7, kItemForwardBoundaryRule, item.Forward});
  }
  for (const TRead& read : reads) {
    Why = ReadCsvNumber(Fields[read.Field], Decimal, read.Rule, read.Value);
    if (!Why.empty()) return std::nullopt;
  }
  // The side code is looked at after the numbers, so a line with both kinds of error reports the
  // number.
  const std::optional<float> sign = CsvSideSign(Fields[5]);
  if (!sign) {
    Why = FormatUserString(kNoSideCodeString, {Fields[5]});
    return std::nullopt;
  }
  // The code alone decides the side and a sign in the file is ignored: -3.5 with "P" gives 3.5,
  // 3.5 with "S" gives -3.5, and "C" gives 0 for any distance.
  item.Y = std::fabs(distance) * *sign;
  return item;
}

}  // namespace

TNavoCsvLayout ChooseCsvLayout(const std::string& Text) {
  const auto counted = [](const std::string& Part) {
    const auto semicolons = std::count(Part.begin(), Part.end(), ';');
    const auto commas = std::count(Part.begin(), Part.end(), ',');
    return commas > semicolons ? TNavoCsvLayout{',', ';'} : TNavoCsvLayout{';', ','};
  };
  const std::vector<std::string> lines = CsvLines(Text);
  // The bound leaves out the last line, which has no title line after it. If the titles hold
  // neither character, the search ends and the whole text is counted.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string line = Trim(lines[i]);
    if (line.empty() || line.find_first_of(";,") != std::string::npos) continue;
    // A group line: the column titles follow, and they hold no decimal characters.
    const std::string& titles = lines[i + 1];
    if (titles.find_first_of(";,") != std::string::npos) return counted(titles);
    break;
  }
  return counted(Text);
}

TNavoExchangeResult ReadWeightCsvText(TNavoLoadCaseList& List, const std::string& Text) {
  // A group, tank or port the file brings gets the same colour in every model and run.
  const TNavoRepeatableRandom repeatable;
  TNavoExchangeResult result;
  const TNavoCsvLayout layout = ChooseCsvLayout(Text);
  const std::vector<std::string> lines = CsvLines(Text);
  // Items made by this run are left out of the matching, so two lines with the same new
  // description give two items. An item that was there before can match repeatedly, and the last
  // line then wins.
  std::set<const TNavoWeightItem*> created;
  std::string groupName;
  TNavoWeightGroup* group = nullptr;
  bool inGroup = false;
  bool changed = false;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string line = Trim(lines[n]);
    if (line.empty()) continue;
    const std::vector<std::string> fields = CsvFields(line, layout.Separator);
    if (fields.size() == 1) {
      groupName = fields[0];
      group = nullptr;
      inGroup = true;
      TNavoLoadingHost& host = List.Host();
      for (int32_t g = 0; g < host.NumberOfWeightGroups() && group == nullptr; ++g)
        if (host.GetWeightGroup(g) != nullptr && ExchangeKey(host.GetWeightGroup(g)->Description()) == ExchangeKey(groupName))
          group = host.GetWeightGroup(g);
      // The line after a group line is skipped whatever it holds, even when it is blank.
      ++n;  // the column titles
      continue;
    }
    if (fields.size() < 6 || !inGroup) continue;
    std::string why;
    const std::optional<TCsvItem> item = CsvItem(fields, layout.Decimal, why);
    if (!item) {
      result.Warnings.push_back(FormatUserString(2606, {std::to_string(n + 1), line, why}));
      continue;
    }
    TNavoWeightItem* target = nullptr;
    for (int32_t i = 0; i < List.NumberOfWeightItems() && target == nullptr; ++i) {
      TNavoWeightItem* w = List.GetWeightItem(i);
      if (created.count(w) == 0 && ExchangeKey(w->Description()) == ExchangeKey(item->Description)) target = w;
    }
    if (target == nullptr) {
      // The group is made with its first item, so no group of this import stays empty.
      if (group == nullptr) group = List.Host().AddDefaultWeightGroup(groupName, false);
      target = List.NewWeightItem();
      created.insert(target);
      target->SetWeightGroup(group);
      ++result.Added;
    }
    target->SetDescription(item->Description);
    target->SetWeight(item->Weight);
    target->SetCoordinate(T3DCoordinate{item->X, item->Y, item->Z});
    target->SetAftLocation(item->Aft);
    target->SetForwLocation(item->Forward);
    changed = true;
  }
  // The list is notified once, after the last line. Updates alone also give Done, with Added still
  // 0.
  if (changed) List.Changed();
  result.Status = changed ? TNavoExchangeStatus::Done : TNavoExchangeStatus::NothingToDo;
  return result;
}

TNavoExchangeResult ImportWeightItemsCsv(TNavoLoadCaseList& List, const std::filesystem::path& FileName) {
  std::error_code error;
  // The overload with an error code keeps a bad path from throwing; the result is then a default
  // one.
  if (!std::filesystem::is_regular_file(FileName, error)) return {};
  std::ifstream file(FileName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ReadWeightCsvText(List, text);
}

}  // namespace navo
