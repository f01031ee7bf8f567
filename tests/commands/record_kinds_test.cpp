// The model of every kind holds one of each record kind the model file's readers read: the
// kinds are the classes of src/ that have a reader of the binary format (a LoadBinary or a
// field list), found in the sources themselves, and the model's file, opened, runs a
// reader of each. And each number that file holds says what it is: a Single written
// without its kind is named by its writer.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "every_kind_model.h"
#include "foundation/field_transfer.h"
#include "foundation/file_buffer.h"
#include "ship/model_registry.h"
#include "ship/record_walk.h"
#include "ship/ship.h"
#include "support/model_bytes.h"

namespace navo::test::record_kinds {
namespace {

// The class of a member function's name as the compiler gives it ("void navo::TNavoTank::
// Transfer(navo::TNavoFieldTransfer&)::<lambda()>"): the TNavo name before the first
// "::" that is followed by the function's own name and "(". Empty for a free function.
std::string ClassOf(const std::string& Function) {
  const size_t open = Function.find('(');
  const std::string head = Function.substr(0, open);
  const size_t name = head.rfind("::");
  if (name == std::string::npos) return {};
  const size_t start = head.rfind("TNavo", name);
  if (start == std::string::npos) return {};
  const std::string kind = head.substr(start, name - start);
  return kind.find_first_of(" :<*&") == std::string::npos ? kind : std::string();
}

// The classes of the sources that read the binary format: a member of their own that
// takes a field list or a buffer, other than a writer.
std::set<std::string> ReaderClassesInTheSources() {
  std::set<std::string> classes;
  const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(NAVO_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (const char* parameter : {"(TNavoFieldTransfer&", "(TNavoFileBuffer&"}) {
      for (size_t at = s.find(parameter); at != std::string::npos; at = s.find(parameter, at + 1)) {
        // "TNavoThing::Function(" just before the parameter.
        size_t nameStart = at;
        while (nameStart > 0 && isName(s[nameStart - 1])) --nameStart;
        if (nameStart < 2 || s.compare(nameStart - 2, 2, "::") != 0) continue;
        const std::string function = s.substr(nameStart, at - nameStart);
        if (function.starts_with("Save") || function.starts_with("Write") || function.starts_with("Add")) continue;
        // A body of nothing (a base's default for kinds that store nothing) reads nothing.
        const size_t close = s.find(')', at);
        const size_t body = close == std::string::npos ? close : s.find_first_not_of(" \n", close + 1);
        if (body != std::string::npos && s.compare(body, 2, "{}") == 0) continue;
        size_t classStart = nameStart - 2;
        while (classStart > 0 && isName(s[classStart - 1])) --classStart;
        const std::string kind = s.substr(classStart, nameStart - 2 - classStart);
        if (kind.starts_with("TNavo")) classes.insert(kind);
      }
    }
  }
  return classes;
}

// Kinds that read files of their own, never a record of the model file.
const std::set<std::string>& OtherFilesKinds() {
  static const std::set<std::string> kinds = {
      "TNavoFileBuffer",        // the format itself
      "TNavoFieldTransfer",     // the field lists' own reader
      "TNavoLanguageItem",      // translation files
      "TNavoLanguageSection",   //
      "TNavoLanguageFile",      //
      "TNavoUpdatePackage",     // update packages
      "TNavoUpdateList",        //
      "TNavoPreferences",       // the program's preferences
      "TNavoModellerDialogs",   // the modeller's window layouts, read by its windows
      "TNavoCriteriaList",      // the criteria library's files; a model holds its sets as sections
      "TNavoViewport",          // a hull window's view, in those layouts
  };
  return kinds;
}

// Kinds whose reader reads no field itself: it hands the whole record to the field list
// of the concrete class, whose reads are heard under that class's name.
const std::set<std::string>& HandingOnKinds() {
  static const std::set<std::string> kinds = {
      "TNavoCriterionbase",  // every criterion's LoadBinary runs the criterion's own Transfer
  };
  return kinds;
}

// Kinds whose reader the model of every kind does not run yet: records it does not hold
// (the polyline, whose record no record of the model file holds). A new kind that is
// neither read nor listed here fails.
const std::set<std::string>& KindsNotYetHeld() {
  static const std::set<std::string> kinds = {
      "TNavoPolyLine",
  };
  return kinds;
}

TEST(RecordKinds, TheModelOfEveryKindRunsAReaderOfEachKindTheSourcesRead) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  const std::vector<uint8_t> bytes = ModelBytes(ship);
  std::set<std::string> readers;
  TNavoShip opened;
  TNavoFileBuffer::TraceReaders(&readers);
  const bool read = OpenFromBytes(opened, bytes);
  TNavoFileBuffer::TraceReaders(nullptr);
  ASSERT_TRUE(read);
  std::set<std::string> heard;
  for (const std::string& reader : readers) heard.insert(ClassOf(reader));
  const std::set<std::string> kinds = ReaderClassesInTheSources();
  ASSERT_GT(kinds.size(), 60u) << "the scan found the readers";
  for (const std::string& kind : kinds) {
    if (OtherFilesKinds().contains(kind) || HandingOnKinds().contains(kind) || KindsNotYetHeld().contains(kind))
      continue;
    EXPECT_TRUE(heard.contains(kind)) << "the model of every kind holds no record the reader of " << kind
                                      << " reads";
  }
}

TEST(RecordKinds, EveryNumberTheModelOfEveryKindSavesSaysWhatItIs) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  std::set<std::string> unsaid;
  TNavoFileBuffer::TraceUnsaidSingles(&unsaid);
  const std::vector<uint8_t> bytes = ModelBytes(ship);
  TNavoFileBuffer::TraceUnsaidSingles(nullptr);
  ASSERT_FALSE(bytes.empty());
  for (const std::string& writer : unsaid) ADD_FAILURE() << "a number says nothing of what it is: " << writer;
}

// What a record saves as said numbers the whole-model changes walk: a field list that is
// saved yet walked by no kind of the registry stays behind on Move, Scale and the unit
// switch, and is named here by its writer.
TEST(RecordKinds, EverySaidNumberOfTheModelOfEveryKindIsWalked) {
  TNavoShip ship;
  BuildEveryKindModel(ship);
  std::set<std::string> saved, walked;
  TNavoFieldTransfer::TraceSaidWriters(&saved, &walked);
  const std::vector<uint8_t> bytes = ModelBytes(ship);
  TNavoUnsaidNumbers walk;
  for (const TNavoRecordKinds& entry : ModelRecordRegistry())
    if (entry.Walk != nullptr) entry.Walk(ship, walk);
  TNavoFieldTransfer::TraceSaidWriters(nullptr, nullptr);
  ASSERT_FALSE(saved.empty());
  for (const std::string& writer : saved) {
    EXPECT_TRUE(walked.contains(writer)) << "saved, yet no whole-model change walks it: " << writer;
  }
}

}  // namespace
}  // namespace navo::test::record_kinds
