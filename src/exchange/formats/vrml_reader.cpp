/*
 * Reads coordinate lists and indexed face sets out of VRML 1.0 text. LoadFromFile checks the file
 * and passes its text to LoadFromText, which tests the header line and then runs one loop over the
 * tokens of TVRMLTokens, with a stack of TOpenBlock in place of recursion. Values gather in one
 * TFieldValues and move into a node when their list or single value ends. The reader owns the
 * nodes; blocks and face sets only point to them, so Clear makes such pointers stale.
 */
#include "exchange/formats/vrml_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/geometry_error.h"
#include "geometry/number_text.h"

namespace navo {

namespace {

constexpr int32_t kNotVRMLString = 208;
constexpr int32_t kUnexpectedEndString = 115;

enum class TTokenKind { Word, String, Open, Close, End };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  std::string_view Text;
  int64_t Line = 0;
  char Bracket = 0;  // "{" or "[" for Open, "}" or "]" for Close
};

// The tokens of the text after the header line. Blanks, tabs and commas separate; "#"
// starts a comment to the end of the line; a double quote starts a string that ends at
// the next unescaped double quote, and nothing inside it counts.
class TVRMLTokens {
 public:
  TVRMLTokens(std::string_view Text, size_t Start, int64_t Line) : FText(Text), FAt(Start), FLine(Line) {}

  TToken Next() {
    SkipBlanksAndComments();
    TToken token;
    // Taken before a string is scanned, so an unclosed string is reported at its opening quote and
    // not at the end of the text.
    token.Line = FLine;
    if (FAt >= FText.size()) return token;
    const char c = FText[FAt];
    if (c == '{' || c == '[' || c == '}' || c == ']') {
      token.Kind = (c == '{' || c == '[') ? TTokenKind::Open : TTokenKind::Close;
      token.Bracket = c;
      token.Text = FText.substr(FAt++, 1);
      return token;
    }
    const size_t start = FAt;
    if (c == '"') {
      ++FAt;
      while (FAt < FText.size() && FText[FAt] != '"') {
        // Steps over the backslash, so that the increment below passes the escaped character and
        // an escaped quote does not end the string. A backslash that is the last character is not
        // stepped over, which keeps the next read in range.
        if (FText[FAt] == '\\' && FAt + 1 < FText.size()) ++FAt;
        if (FText[FAt] == '\n') ++FLine;
        ++FAt;
      }
      if (FAt >= FText.size()) throw TNavoGeometryError(AtLine(token.Line, GetUserString(5169)));
      ++FAt;
      token.Kind = TTokenKind::String;
      // The view includes both quotes, and escapes stay as written.
      token.Text = FText.substr(start, FAt - start);
      return token;
    }
    while (FAt < FText.size() && !IsSeparator(FText[FAt])) ++FAt;
    token.Kind = TTokenKind::Word;
    token.Text = FText.substr(start, FAt - start);
    return token;
  }

  static std::string AtLine(int64_t Line, const std::string& What) {
    return FormatUserString(5161, {std::to_string(Line), What});
  }

 private:
  static bool IsBlank(char C) { return C == ' ' || C == '\t' || C == ',' || C == '\r' || C == '\n' || C == '\f'; }
  static bool IsSeparator(char C) {
    return IsBlank(C) || C == '{' || C == '}' || C == '[' || C == ']' || C == '"' || C == '#';
  }
  void SkipBlanksAndComments() {
    while (FAt < FText.size()) {
      const char c = FText[FAt];
      // Tested before IsBlank, which accepts the line feed too; in the other order no line would
      // be counted here. The comment branch below stops at the line feed for the same reason.
      if (c == '\n') {
        ++FLine;
        ++FAt;
      } else if (IsBlank(c)) {
        ++FAt;
      } else if (c == '#') {
        while (FAt < FText.size() && FText[FAt] != '\n') ++FAt;
      } else {
        return;
      }
    }
  }
  std::string_view FText;
  size_t FAt;
  int64_t FLine;
};

// Upper must be in capitals, as only the letters a to z of Word are raised.
bool SameWord(std::string_view Word, std::string_view Upper) {
  if (Word.size() != Upper.size()) return false;
  for (size_t i = 0; i < Word.size(); ++i) {
    const char c = (Word[i] >= 'a' && Word[i] <= 'z') ? static_cast<char>(Word[i] - 'a' + 'A') : Word[i];
    if (c != Upper[i]) return false;
  }
  return true;
}

enum class TNodeKind { Separator, Coordinate3, FaceSet, Other };

TNodeKind KindOf(std::string_view TypeWord) {
  const std::string type = UpperCase(std::string(TypeWord));
  // A type that merely contains the word counts, so TransformSeparator is entered like Separator.
  // The two types below must match whole.
  if (type.find("SEPARATOR") != std::string::npos) return TNodeKind::Separator;
  if (type == "COORDINATE3") return TNodeKind::Coordinate3;
  if (type == "INDEXEDFACESET") return TNodeKind::FaceSet;
  return TNodeKind::Other;
}

// One open "{" or "[" and what is being read inside it.
struct TOpenBlock {
  TNodeKind Kind = TNodeKind::Other;
  char Bracket = '{';
  // The field whose values an open "[" holds, or whose single value comes next.
  enum class TField { None, Point, CoordIndex } Field = TField::None;
  // The numbers of a single point given without brackets, read so far.
  int32_t SingleCount = 0;
  // Set for a Coordinate3 block and passed on to its lists. The nodes sit behind unique_ptr, so
  // the address holds while the reader's vector grows.
  TVRMLCoordinate3* Coordinates = nullptr;
  TVRMLIndexedFaceSet* FaceSet = nullptr;
};

[[noreturn]] void RefuseAtLine(int64_t Line, const std::string& What) {
  throw TNavoGeometryError(TVRMLTokens::AtLine(Line, What));
}

// The values of one field: numbers for points, integers for indexes.
class TFieldValues {
 public:
  void Point(const TToken& Token) {
    const std::optional<long double> value = TextToFloat(Token.Text);
    if (!value) RefuseAtLine(Token.Line, FormatUserString(5172, {std::string(Token.Text.substr(0, 40))}));
    FNumbers.push_back(static_cast<float>(*value));
  }
  void Index(const TToken& Token) {
    const std::optional<int32_t> value = TextToInteger(Token.Text);
    if (!value) RefuseAtLine(Token.Line, FormatUserString(5173, {std::string(Token.Text.substr(0, 40))}));
    FIndexes.push_back(*value);
  }
  // A list of points whose count is no multiple of 3 gives none, as the lists are read.
  void EndPoints(TVRMLCoordinate3& Node) {
    // Nine numbers give three points, eight give none.
    if (FNumbers.size() % 3 == 0) {
      Node.Points.reserve(Node.Points.size() + FNumbers.size() / 3);
      for (size_t i = 0; i + 2 < FNumbers.size(); i += 3)
        Node.Points.push_back({FNumbers[i], FNumbers[i + 1], FNumbers[i + 2]});
    }
    // Cleared even when nothing was taken, or the numbers would run into the next list.
    FNumbers.clear();
  }
  // −1 ends a face; faces of fewer than 3 indexes are dropped.
  void EndIndexes(TVRMLIndexedFaceSet& Node) {
    // The indexes 0 1 2 -1 3 4 -1 5 6 7 give the faces 0 1 2 and 5 6 7: the pair is too short, and
    // the last face needs no closing -1.
    std::vector<int32_t> face;
    for (const int32_t index : FIndexes) {
      if (index == -1) {
        if (face.size() > 2) Node.Faces.push_back(face);
        face.clear();
      } else {
        face.push_back(index);
      }
    }
    if (face.size() > 2) Node.Faces.push_back(face);
    FIndexes.clear();
  }

 private:
  std::vector<float> FNumbers;
  std::vector<int32_t> FIndexes;
};

}  // namespace

void TVRMLReader::Clear() {
  FCoordinates.clear();
  FFaceSets.clear();
  FFileType = ftVRML1;
}

void TVRMLReader::LoadFromFile(const std::string& Filename) {
  Clear();
  std::error_code error;
  if (!std::filesystem::exists(Filename, error)) return;
  const std::uintmax_t size = std::filesystem::file_size(Filename, error);
  if (error || !std::filesystem::is_regular_file(Filename, error))
    throw TNavoGeometryError(FormatUserString(5174, {Filename}));
  if (size > kMaxFileBytes) throw TNavoGeometryError(FormatUserString(5175, {Filename}));
  std::ifstream in(Filename, std::ios::binary);
  if (!in) throw TNavoGeometryError(FormatUserString(5174, {Filename}));
  LoadFromText(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void TVRMLReader::LoadFromText(const std::string& Text) {
  Clear();
  const std::string notVRML = GetUserString(kNotVRMLString) + "!";
  // Without a line feed find gives npos, the largest value, and min makes the whole text the
  // header.
  const size_t lineEnd = std::min(Text.find('\n'), Text.size());
  const std::string header = UpperCase(Text.substr(0, lineEnd));
  if (header.find("#VRML V1.0 ASCII") == std::string::npos) {
    // Set after Clear and outside the try block, so FileType still tells ftVRML2 once the
    // exception has left.
    if (header.find("#VRML V2.0 UTF8") != std::string::npos) FFileType = ftVRML2;
    throw TNavoGeometryError(notVRML);
  }
  try {
    // Scanning starts on the header's own line feed, which moves the count from 1 to 2 before the
    // first token of the next line.
    TVRMLTokens tokens(Text, lineEnd, 1);
    std::vector<TOpenBlock> open;
    TFieldValues values;
    // Kept for the whole text and not per block, so that a face set finds coordinates from a
    // separator already closed.
    TVRMLCoordinate3* lastCoordinates = nullptr;
    // The word before a "{" names the node; a field name before a value or "[".
    std::string_view lastWord;
    bool anyToken = false;
    for (TToken token = tokens.Next(); token.Kind != TTokenKind::End; token = tokens.Next()) {
      anyToken = true;
      // Points into the vector, so it goes stale at the push_back or pop_back below; each case is
      // done with it by then.
      TOpenBlock* inner = open.empty() ? nullptr : &open.back();
      switch (token.Kind) {
        case TTokenKind::Open: {
          // Tested before the push: 256 blocks may be open at once, and the next opening is
          // refused.
          if (static_cast<int32_t>(open.size()) >= kMaxNesting)
            RefuseAtLine(token.Line, FormatUserString(5176, {std::to_string(kMaxNesting)}));
          // A block that keeps these defaults is skipped, since Kind Other and Field None let its
          // words pass unread.
          TOpenBlock block;
          block.Bracket = token.Bracket;
          if (token.Bracket == '[') {
            // A list belongs to the field named before it, in the node it is read for.
            if (inner != nullptr && inner->Bracket == '{') {
              block.Kind = inner->Kind;
              block.Field = inner->Field;
              block.Coordinates = inner->Coordinates;
              block.FaceSet = inner->FaceSet;
              // The list has taken the field over. Left set here, the node would take the first
              // word after the "]" for a value.
              inner->Field = TOpenBlock::TField::None;
            }
          } else {
            // Nodes are read inside separators and at the top; inside any other node
            // everything is skipped.
            const bool read = inner == nullptr || inner->Kind == TNodeKind::Separator;
            // With "DEF Hull Coordinate3 {" the last word is Coordinate3, each word having
            // replaced the one before.
            block.Kind = read ? KindOf(lastWord) : TNodeKind::Other;
            if (inner != nullptr) inner->Field = TOpenBlock::TField::None;
            if (block.Kind == TNodeKind::Coordinate3) {
              FCoordinates.push_back(std::make_unique<TVRMLCoordinate3>());
              block.Coordinates = FCoordinates.back().get();
            } else if (block.Kind == TNodeKind::FaceSet) {
              FFaceSets.push_back(std::make_unique<TVRMLIndexedFaceSet>());
              block.FaceSet = FFaceSets.back().get();
            }
          }
          open.push_back(block);
          lastWord = {};
          break;
        }
        case TTokenKind::Close: {
          if (inner == nullptr) RefuseAtLine(token.Line, FormatUserString(5177, {std::string(token.Text)}));
          if (inner->Bracket == '[') {
            // Point is set only in a Coordinate3 block and CoordIndex only in a face set, so the
            // pointers used here are not null.
            if (inner->Field == TOpenBlock::TField::Point) values.EndPoints(*inner->Coordinates);
            if (inner->Field == TOpenBlock::TField::CoordIndex) values.EndIndexes(*inner->FaceSet);
          } else if (inner->Kind == TNodeKind::Coordinate3) {
            lastCoordinates = inner->Coordinates;
          } else if (inner->Kind == TNodeKind::FaceSet) {
            // Null when no coordinate node was closed before; ExtractFaceSetData then leaves the
            // set out.
            inner->FaceSet->Coordinates = lastCoordinates;
          }
          open.pop_back();
          lastWord = {};
          break;
        }
        case TTokenKind::String:
          // A string is not a value of either field, so a field still waiting for one is given up.
          if (inner != nullptr) inner->Field = TOpenBlock::TField::None;
          break;
        case TTokenKind::Word: {
          if (inner == nullptr) {
            lastWord = token.Text;
            break;
          }
          if (inner->Bracket == '[') {
            if (inner->Field == TOpenBlock::TField::Point) values.Point(token);
            if (inner->Field == TOpenBlock::TField::CoordIndex) values.Index(token);
            break;
          }
          // A field given a single value without brackets.
          if (inner->Field == TOpenBlock::TField::Point) {
            values.Point(token);
            // "point 1 2 3" makes one point at its third number; the words after it are field
            // names again.
            if (++inner->SingleCount == 3) {
              values.EndPoints(*inner->Coordinates);
              inner->Field = TOpenBlock::TField::None;
            }
            break;
          }
          if (inner->Field == TOpenBlock::TField::CoordIndex) {
            values.Index(token);
            // One index is too short for a face, so this adds none; the call empties the collected
            // values for the next list.
            values.EndIndexes(*inner->FaceSet);
            inner->Field = TOpenBlock::TField::None;
            break;
          }
          lastWord = token.Text;
          if (inner->Kind == TNodeKind::Coordinate3 && SameWord(token.Text, "POINT")) {
            inner->Field = TOpenBlock::TField::Point;
            inner->SingleCount = 0;
          } else if (inner->Kind == TNodeKind::FaceSet && SameWord(token.Text, "COORDINDEX")) {
            inner->Field = TOpenBlock::TField::CoordIndex;
          }
          break;
        }
        case TTokenKind::End:
          break;
      }
    }
    if (!open.empty()) throw TNavoGeometryError(GetUserString(kUnexpectedEndString));
    // A valid header followed by nothing but blanks and comments is refused as well.
    if (!anyToken) throw TNavoGeometryError(notVRML);
  } catch (...) {
    // Drops the nodes already built, so a refused text leaves an empty reader.
    Clear();
    throw;
  }
}

// The sets stay owned by this reader, so the entries are good only until Clear, the next load or
// its destruction. When no set has coordinates the result is null, not an empty list.
std::unique_ptr<TFasterList> TVRMLReader::ExtractFaceSetData() {
  auto list = std::make_unique<TFasterList>();
  for (const auto& set : FFaceSets)
    if (set->Coordinates != nullptr) list->Add(set.get());
  if (list->Count() == 0) return nullptr;
  return list;
}

void InstallVRMLReader() {
  // Each call of the factory makes a new reader, so two readers share no nodes.
  SetVRMLReaderFactory([] { return std::make_unique<TVRMLReader>(); });
}

}  // namespace navo
