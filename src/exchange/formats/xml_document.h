// A small XML reader: a text becomes a tree of elements with upper-case names, their
// attributes and the text that follows each start tag. It reads the subset that mesh
// exchange files use (elements, empty elements, attributes in double quotes, "<?...?>"
// declarations) and is deliberately tolerant: an end tag closes the current element
// whatever it names.
//
// Files come from outside, so the reader refuses what could make it expand, reach out or
// run away: document-type and entity declarations are refused (entity references are
// never expanded, they stay plain text), nothing outside the file is opened, and the
// file's size and the depth of nesting are bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

class TNavoProgressReport;

// Text as it may stand in an element or between double quotes in a written document:
// "&", "<", ">" and '"' become entities.
std::string XmlEscape(const std::string& Value);

// A file the XML reader refuses.
class TNavoXMLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TXMLParameter {
  std::string Name;
  std::string value;
};
using TXMLParameterList = std::vector<TXMLParameter>;

class TNavoXMLDocument;

class TNavoXMLNode {
 public:
  explicit TNavoXMLNode(TNavoXMLNode* Owner);
  virtual ~TNavoXMLNode();
  TNavoXMLNode(const TNavoXMLNode&) = delete;
  TNavoXMLNode& operator=(const TNavoXMLNode&) = delete;

  TNavoXMLNode* Owner() const { return FOwner; }
  const std::string& NodeName() const { return FNodeName; }
  int32_t ChildCount() const { return static_cast<int32_t>(FChildObjects.size()); }
  TNavoXMLNode* Child(int32_t Index) const;
  int32_t NumberOfParameters() const { return static_cast<int32_t>(FParameters.size()); }
  const TXMLParameterList& Parameters() const { return FParameters; }
  // 0 for the document, the parent's level + 1 otherwise.
  int32_t Level() const;
  // The number of descendants.
  int32_t TotalCount() const;
  // The nearest ancestor (or this) that is a document; null for a detached node.
  TNavoXMLDocument* Document();
  // The text between the start tag and the next tag, trimmed of blanks and line breaks;
  // empty when that stretch is shorter than 3 characters.
  std::string Data();

  // Appends Child (taking it over) and makes this node its owner.
  TNavoXMLNode* Add(std::unique_ptr<TNavoXMLNode> Child);
  // Appends to Dest every child named NodeName (compared in upper case); with Recursive,
  // each child is searched the same way before the next child.
  void AssembleNodes(const std::string& NodeName, std::vector<TNavoXMLNode*>& Dest, bool Recursive) const;
  // Whether an attribute of that name exists (names compared in upper case); Value is
  // then its value in upper case.
  bool HasParam(const std::string& ParameterName, std::string& Value) const;
  // Releases the children and empties the attributes.
  virtual void Clear();
  // Writes the node and its children as lines of text.
  virtual void Save(std::vector<std::string>& Strings) const;

 protected:
  friend class TNavoXMLDocument;
  TNavoXMLNode* FOwner;
  std::string FNodeName;
  std::vector<std::unique_ptr<TNavoXMLNode>> FChildObjects;
  TXMLParameterList FParameters;
  // The stretch of the document text after the start tag, inclusive; empty when
  // FDataEnd < FDataStart.
  int64_t FDataStart = 0;
  int64_t FDataEnd = -1;
};

class TNavoXMLDocument : public TNavoXMLNode {
 public:
  // Files larger than this are refused rather than parsed.
  static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;
  // Elements nested deeper than this are refused.
  static constexpr int32_t kMaxNesting = 256;

  TNavoXMLDocument();
  ~TNavoXMLDocument() override;

  // Empties the text and the tree.
  void Clear() override;
  // Reads and parses a file; throws TNavoXMLError for a file it refuses or cannot read.
  void LoadFromFile(const std::filesystem::path& Filename);
  // Parses Text (lines joined with carriage return and line feed, as a file's lines are).
  void LoadFromText(const std::string& Text);
  void Save(std::vector<std::string>& Strings) const override;
  // False when the file cannot be written.
  bool SaveToFile(const std::filesystem::path& Filename) const;

  const std::string& Text() const { return FOrgtext; }
  TNavoProgressReport* ProgressBar() const { return FProgressBar; }
  void SetProgressBar(TNavoProgressReport* Value) { FProgressBar = Value; }

 private:
  void Parse();
  std::string FOrgtext;
  TNavoProgressReport* FProgressBar = nullptr;
};

// The parts of Text between blanks, tabs and line breaks (views into Text).
std::vector<std::string_view> XMLSplitAtBlanks(std::string_view Text);

}  // namespace navo
