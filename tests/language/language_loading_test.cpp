// LoadLanguage, the current language file and GetUserString.
#include "language/language_loading.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/value_rules.h"
#include "language_test_support.h"
#include "platform/system_services.h"
#include "platform/ui.h"

namespace navo {
namespace {

using test::ScratchFolder;

// Every test starts and ends in English.
class LanguageLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    UnloadLanguage();
    std::filesystem::create_directories(folder.Path() / "Languages");
  }
  void TearDown() override { UnloadLanguage(); }

  // Saves a language whose User0192 is translated as given.
  void SaveLanguage(const std::string& fileName, const std::string& translation, bool translated = true) {
    TNavoLanguageFile file;
    file.WriteValue("User", "User0192", "Error reading from file", translation, translated);
    file.SaveToFile((folder.Path() / "Languages" / fileName).string());
  }
  // Loads name from the scratch program folder, keeping its refusal; the library itself
  // shows nothing.
  TNavoLanguageFile* Load(const std::string& name) {
    std::string refusal;
    TNavoLanguageFile* file = LoadLanguageFrom(folder.Path(), name, refusal);
    EXPECT_TRUE(ui->Shown.empty()) << name;
    if (!refusal.empty()) refusals.push_back(refusal);
    return file;
  }
  std::vector<std::string> refusals;

  ScratchFolder folder;
  ScopedHeadlessUi ui;
};

TEST_F(LanguageLoading, EnglishByDefault) {
  EXPECT_EQ(CurrentLanguageFile(), nullptr);
  EXPECT_EQ(GetUserString(192), "Error reading from file");
  EXPECT_EQ(GetUserString(0), "");
}

TEST_F(LanguageLoading, LoadsFromTheLanguagesFolderAndTranslates) {
  SaveLanguage("Dutch.lng", "Leesfout");
  TNavoLanguageFile* file = Load("Dutch");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(CurrentLanguageFile(), file);
  EXPECT_EQ(GetUserString(192), "Leesfout");
  // Numbers without a translation fall back to English.
  EXPECT_EQ(GetUserString(204), "Unknown fileversion");
  EXPECT_TRUE(refusals.empty());
}

TEST_F(LanguageLoading, AnExtensionInTheNameIsReplaced) {
  SaveLanguage("Dutch.lng", "Leesfout");
  EXPECT_NE(Load("Dutch.txt"), nullptr);
  EXPECT_EQ(GetUserString(192), "Leesfout");
}

TEST_F(LanguageLoading, NameCaseIsFoldedLikeTheSuitesOwnFolders) {
  SaveLanguage("Dutch.lng", "Leesfout");
  EXPECT_NE(Load("dUTCH"), nullptr);
  // The preferences check a chosen or stored name the same way before they keep it.
  SaveLanguage("deutsch.LNG", "Lesefehler");
  const std::filesystem::path languages = folder.Path() / "Languages";
  EXPECT_EQ(FindLanguageFile(languages, languages / "Deutsch.lng"), languages / "deutsch.LNG");
  EXPECT_EQ(FindLanguageFile(languages, languages / "Dutch.lng"), languages / "Dutch.lng");
  EXPECT_TRUE(FindLanguageFile(languages, languages / "Klingon.lng").empty());
  EXPECT_TRUE(FindLanguageFile(folder.Path() / "missing", folder.Path() / "missing" / "Dutch.lng").empty());
}

TEST_F(LanguageLoading, OnlyTranslatedNonEmptyItemsCount) {
  SaveLanguage("German.lng", "Lesefehler", false);
  ASSERT_NE(Load("German"), nullptr);
  EXPECT_EQ(GetUserString(192), "Error reading from file");

  // No cache: a change in the current file shows at the next call.
  TNavoLanguageItem* item = CurrentLanguageFile()->FindSection("User")->FindItem("User0192");
  item->SetTranslated(true);
  EXPECT_EQ(GetUserString(192), "Lesefehler");
  item->SetTranslatedValue("");
  EXPECT_EQ(GetUserString(192), "Error reading from file");
}

TEST_F(LanguageLoading, MissingFileIsRefusedWithThePathAndFallsBackToEnglish) {
  SaveLanguage("Dutch.lng", "Leesfout");
  ASSERT_NE(Load("Dutch"), nullptr);
  EXPECT_EQ(Load("Klingon"), nullptr);
  EXPECT_EQ(CurrentLanguageFile(), nullptr);
  EXPECT_EQ(GetUserString(192), "Error reading from file");
  const std::string path = (folder.Path() / "Languages" / "Klingon.lng").string();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], "Could not load language file " + path);
}

TEST_F(LanguageLoading, EnglishNeedsNoFileButEnglishDotLngDoes) {
  EXPECT_EQ(Load("English"), nullptr);
  EXPECT_EQ(Load("ENGLISH"), nullptr);
  EXPECT_TRUE(refusals.empty());
  EXPECT_EQ(Load("english.lng"), nullptr);
  EXPECT_EQ(refusals.size(), 1u);
}

TEST_F(LanguageLoading, EmptyNameKeepsTheCurrentLanguage) {
  SaveLanguage("Dutch.lng", "Leesfout");
  TNavoLanguageFile* dutch = Load("Dutch");
  EXPECT_EQ(Load(""), nullptr);
  EXPECT_EQ(CurrentLanguageFile(), dutch);
  EXPECT_TRUE(refusals.empty());
}

TEST_F(LanguageLoading, NamesThatLeaveTheFolderAreRefused) {
  SaveLanguage("Dutch.lng", "Leesfout");
  TNavoLanguageFile* dutch = Load("Dutch");
  // A file outside the Languages folder that a path could reach.
  SaveLanguage("../Outside.lng", "outside");
  const std::vector<std::string> names = {"../Outside", "..", ".", "Languages/Dutch", "..\\Outside",
                                          (folder.Path() / "Languages" / "Dutch").string(), "Dut\nch"};
  for (const std::string& name : names) {
    EXPECT_EQ(Load(name), nullptr) << name;
    EXPECT_EQ(CurrentLanguageFile(), dutch) << name;
  }
  ASSERT_EQ(refusals.size(), names.size());
  EXPECT_NE(refusals[0].find("not a language name"), std::string::npos) << refusals[0];
  EXPECT_EQ(GetUserString(192), "Leesfout");
}

TEST_F(LanguageLoading, UnreadableFileRaisesAndKeepsTheCurrentLanguage) {
  SaveLanguage("Dutch.lng", "Leesfout");
  TNavoLanguageFile* dutch = Load("Dutch");
  test::WriteBytes(folder.Path() / "Languages" / "Broken.lng", {'/', '#', '$', '&', '/', 1, 2});
  EXPECT_THROW(Load("Broken"), TNavoLanguageError);
  EXPECT_EQ(CurrentLanguageFile(), dutch);
  EXPECT_EQ(GetUserString(192), "Leesfout");
}

TEST_F(LanguageLoading, LoadLanguageLooksBesideTheExecutable) {
  const std::filesystem::path languages = std::filesystem::path(ProgramFolder()) / "Languages";
  const bool created = !std::filesystem::exists(languages);
  std::filesystem::create_directories(languages);
  const std::string name = "NavoTestLanguage" + std::to_string(getpid());
  TNavoLanguageFile file;
  file.WriteValue("User", "User0192", "Error reading from file", "beside the program", true);
  file.SaveToFile((languages / (name + ".lng")).string());

  std::string refusal;
  EXPECT_NE(LoadLanguage(name, refusal), nullptr);
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(GetUserString(192), "beside the program");

  std::filesystem::remove(languages / (name + ".lng"));
  if (created) std::filesystem::remove(languages);
}

std::string Repeated(const std::string& Text, int32_t Times) {
  std::string result;
  for (int32_t i = 0; i < Times; ++i) result += Text;
  return result;
}

// A range (1064) holds its excluded bound (1065) and a refusal (1070) holds the range:
// texts filled into texts. A translation that repeats its placeholder a hundred times at
// each level would make the refusal a hundred cubed times longer; such translations are
// not used (the refusal reads as in English), and loading the file says which. The
// field's name is a text of the table too: the refusal names it as the language does.
TEST_F(LanguageLoading, ATranslationRepeatingItsPlaceholderIsHeldBack) {
  const TNavoValueRule rule{
      .FieldText = 3121 /* draught */, .Lowest = 0.0, .Highest = 30.0, .LowestIncluded = false};
  const std::string english = RefusalText(rule, 45.0, "Tank 1");
  EXPECT_EQ(english, "Tank 1: the draught 45 lies outside its range, from 0 (excluded) to 30.");
  TNavoLanguageFile file;
  file.WriteValue("User", "User1064", "", Repeated("%1", 100) + " - %2", true);
  file.WriteValue("User", "User1065", "", Repeated("%1", 100), true);
  file.WriteValue("User", "User1070", "", "%1: %2 %3 " + Repeated("%4", 100), true);
  // An ordinary translation beside them: a placeholder used twice where English uses it once.
  file.WriteValue("User", "User1066", "", "Der Wert %2 (%1) liegt nicht in %3; %2 ist zu gross.", true);
  file.WriteValue("User", "User3121", "", "Tiefgang", true);
  file.SaveToFile((folder.Path() / "Languages" / "Hostile.lng").string());
  ASSERT_NE(Load("Hostile"), nullptr);
  // The held-back sentence and range read as in English, around the translated field.
  const std::string translated = RefusalText(rule, 45.0, "Tank 1");
  EXPECT_TRUE(translated == "Tank 1: the Tiefgang 45 lies outside its range, from 0 (excluded) to 30.")
      << translated.size() << " bytes";
  EXPECT_EQ(FormatUserString(1066, {"draught", "45", "0 - 30"}),
            "Der Wert 45 (draught) liegt nicht in 0 - 30; 45 ist zu gross.");
  EXPECT_EQ(rule.Field(), "Tiefgang");
  EXPECT_EQ(RefusalText(rule, 45.0), "Der Wert 45 (Tiefgang) liegt nicht in from 0 (excluded) to 30; 45 ist zu gross.");
  const std::string path = (folder.Path() / "Languages" / "Hostile.lng").string();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], path +
                             ":\nThe translation of User1064 places %1 100 times, more than the 3 times its English "
                             "text allows: the English text is shown.\n"
                             "2 more translations go beyond their English texts likewise and are not used.");
}

// Four times the English text and 256 characters more, counted in UTF-16 units as the
// suite counts characters: "Error reading from file" (23) takes a translation of 348.
TEST_F(LanguageLoading, ATranslationFarLongerThanItsEnglishIsHeldBack) {
  const std::string longest = Repeated("\u00e9", 348);  // two bytes each, one unit
  SaveLanguage("Long.lng", longest);
  ASSERT_NE(Load("Long"), nullptr);
  EXPECT_EQ(GetUserString(192), longest);
  EXPECT_TRUE(refusals.empty());
  SaveLanguage("Longer.lng", longest + "x");
  ASSERT_NE(Load("Longer"), nullptr);
  EXPECT_EQ(GetUserString(192), "Error reading from file");
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0], (folder.Path() / "Languages" / "Longer.lng").string() +
                             ":\nThe translation of User0192 is 349 characters long, more than the 348 its English text "
                             "of 23 characters allows: the English text is shown.");
}

// A language made for a program whose master listed more: it translates a user string and
// a form's item that this program's master lacks. It loads, and the texts the master has
// are translated as ever.
TEST_F(LanguageLoading, ATranslationTheMasterLacksStillLoads) {
  TNavoLanguageFile language;
  language.WriteValue("User", "User0192", "Error reading from file", "Leesfout", true);
  language.WriteValue("User", "User9990", "An old message", "Een oude melding", true);
  language.WriteValue("TNoSuchForm", "TNoSuchForm.Button1.Caption", "Old button", "Oude knop", true);
  language.SaveToFile((folder.Path() / "Languages" / "Dutch.lng").string());
  ASSERT_EQ(EnglishUserString(9990), "");
  TNavoLanguageFile* file = Load("Dutch");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(refusals.empty());
  EXPECT_EQ(GetUserString(192), "Leesfout");
  EXPECT_EQ(GetUserString(9990), "Een oude melding");
  std::string original;
  bool translated = false;
  EXPECT_EQ(file->ReadValue("TNoSuchForm", "TNoSuchForm.Button1.Caption", original, translated), "Oude knop");
}

TEST(UserStringIdentifier, PadsToFourDigits) {
  EXPECT_EQ(UserStringIdentifier(1), "User0001");
  EXPECT_EQ(UserStringIdentifier(7), "User0007");
  EXPECT_EQ(UserStringIdentifier(192), "User0192");
  EXPECT_EQ(UserStringIdentifier(1062), "User1062");
  EXPECT_EQ(UserStringIdentifier(12345), "User12345");
}

TEST(TranslatedUserString, ReadsTheUserSection) {
  TNavoLanguageFile file;
  file.WriteValue("user", "USER0007", "Seven", "Sieben", true);
  file.WriteValue("User", "User12345", "Big", "Gross", true);
  EXPECT_EQ(TranslatedUserString(file, 7), "Sieben");
  EXPECT_EQ(TranslatedUserString(file, 12345), "Gross");
  EXPECT_EQ(TranslatedUserString(file, 8), "");
}

// Every user string the suite's foundation and kernel quote, with its English text.
TEST(BuiltInUserStrings, HoldEveryQuotedText) {
  const std::vector<std::pair<int32_t, std::string>> quoted = {
      {1, "Downflooding angle"},
      {33, "Layer"},
      {113, "This file was created with a later version of Vantrelia!"},
      {114, "This is not a valid Vantrelia part file!"},
      {188, "It cannot be opened with this version"},
      {189, "This is not a valid Vantrelia file!"},
      {192, "Error reading from file"},
      {198, "Part"},
      {200, "Not all points could be added while collapsing edge"},
      {201, "Could not find edge"},
      {202, "Edge already exists"},
      {203, "No meshdata could be imported"},
      {204, "Unknown fileversion"},
      {205, "Value must be between"},
      {206, "and"},
      {207, "is no valid numeric input"},
      {222, "Invalid value"},
      {410, "Unknown unit type!"},
      {513, "Warning"},
      {514, "Error"},
      {515, "Information"},
      {516, "Confirmation"},
      {517, "Yes"},
      {518, "No"},
      {519, "Cancel"},
      {520, "Ok"},
      {521, "Abort"},
      {522, "Help"},
      {523, "Retry"},
      {524, "Ignore"},
      {614, "Operation not allowed"},
      {850, "Container type"},
      {860, "Freeboard"},
      {1062, "Summary of bending moments and shear forces"},
  };
  UnloadLanguage();
  for (const auto& [number, text] : quoted) EXPECT_EQ(GetUserString(number), text) << number;
}

TEST(BuiltInUserStrings, AscendUniquelyWithoutEmptyTexts) {
  int32_t previous = 0;
  for (const TUserstring& row : BuiltInUserStrings()) {
    EXPECT_GT(row.ID, previous);
    EXPECT_NE(std::string(row.Value), "") << row.ID;
    previous = row.ID;
  }
}

// Every number the sources read a text under has its English in the table, so that the
// master language file holds it for a translator: a number the table lacks would show
// nothing in English and could not be translated. Names each file and number.
TEST(BuiltInUserStrings, HoldEveryNumberTheSourcesRead) {
  // Read on purpose without an English text: the sounding table's own title, empty in
  // English, where a language may give it one (tank_calibration_dialog.cpp).
  const std::set<int32_t> emptyInEnglish = {909};
  std::set<int32_t> table;
  for (const TUserstring& row : BuiltInUserStrings()) table.insert(row.ID);
  // The functions that read a user string by its number: as it stands, with its parts put
  // in, as report text, and a report writer's own; and the value rules' makers, which take
  // the number of their field's name (0: none), often with the name in a comment.
  const std::string readers[] = {"GetUserString(", "FormatUserString(", "HTMLUserString(", "Text(", "RawText(", "UserText(", "PlatformText(",
                                 "WithinRule(", "PositiveRule(", "FractionRule(", "LengthRule(",
                                 "LengthFromZeroRule(", "AngleRule(", "LoadRule(", "FiniteRule(",
                                 "MainDimensionRule("};
  const std::filesystem::path src = std::filesystem::path(NAVO_SOURCE_DIR) / "src";
  int32_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.starts_with("user_strings_")) continue;
    if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    for (const std::string& reader : readers) {
      for (size_t at = text.find(reader); at != std::string::npos; at = text.find(reader, at + 1)) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) != 0 || text[at - 1] == '_')) continue;
        size_t end = at + reader.size();
        while (end < text.size() && text[end] == ' ') ++end;
        const size_t digits = end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
        if (end == digits || end - digits > 6) continue;
        const size_t last = end;
        while (end < text.size() && text[end] == ' ') ++end;
        if (text.compare(end, 2, "/*") == 0) {
          const size_t close = text.find("*/", end);
          end = close == std::string::npos ? text.size() : close + 2;
        }
        while (end < text.size() && text[end] == ' ') ++end;
        if (end == text.size() || (text[end] != ',' && text[end] != ')')) continue;
        const int32_t number = std::stoi(text.substr(digits, last - digits));
        const bool unnamedRule = number == 0 && reader.ends_with("Rule(");
        if (table.contains(number) || emptyInEnglish.contains(number) || unnamedRule) continue;
        ADD_FAILURE() << std::filesystem::relative(entry.path(), NAVO_SOURCE_DIR).string() << " reads user string "
                      << number << ", which the built-in table lacks";
      }
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace navo
