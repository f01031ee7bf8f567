// One rule for the title of every box the programs show: the title of the box's kind,
// "Warning", "Error", "Information" or "Confirmation" in the user's language, and the
// program's name for a custom (plain) box. The hosts apply it whatever the caller set, and
// every place in the sources that shows a box names its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "language/message_dialog.h"
#include "platform/message_box.h"
#include "platform/message_dialog_text.h"
#include "platform/ui.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// The title each kind shows in English; "" stands for the program's name.
const std::map<TMsgDlgType, std::string> kTitles = {{mtWarning, "Warning"},
                                                    {mtError, "Error"},
                                                    {mtInformation, "Information"},
                                                    {mtConfirmation, "Confirmation"},
                                                    {mtCustom, ""}};

TEST(MessageBoxTitles, EveryWayOfShowingABoxIsTitledByItsKind) {
  InstallMessageDialogTexts();
  const std::pair<TMessageBoxIcon, TMsgDlgType> icons[] = {{TMessageBoxIcon::Warning, mtWarning},
                                                           {TMessageBoxIcon::Error, mtError},
                                                           {TMessageBoxIcon::Information, mtInformation},
                                                           {TMessageBoxIcon::Question, mtConfirmation},
                                                           {TMessageBoxIcon::None, mtCustom}};
  for (const auto& [icon, kind] : icons) {
    SCOPED_TRACE(kTitles.at(kind));
    ScopedHeadlessUi ui;
    // The suite's message dialog, a request built below the language layer with a title
    // of its own choosing, and the platform's standard box of the same kind.
    MessageDialog("m", kind, ButtonSet({mbOK}), 0);
    MessageDialogRequest chosen;
    chosen.Msg = "m";
    chosen.DlgType = kind;
    chosen.Title = "A title of its own";
    Ui().MessageDialog(chosen);
    ShowMessageBox("m", TMessageBoxButtons::YesNo, icon);
    ASSERT_EQ(ui->Shown.size(), 3u);
    for (const ShownMessage& shown : ui->Shown) EXPECT_EQ(shown.caption, kTitles.at(kind));
    EXPECT_EQ(ui->Shown[0].dialog.Title, kTitles.at(kind));
    EXPECT_EQ(ui->Shown[1].dialog.Title, kTitles.at(kind));
    EXPECT_EQ(MessageDialogTitle(kind), kTitles.at(kind));
  }
  // A plain message and the suite's error message from below the commands.
  ScopedHeadlessUi ui;
  Ui().ShowMessage("done");
  ShowErrorDialog("failed");
  ASSERT_EQ(ui->Shown.size(), 2u);
  EXPECT_EQ(ui->Shown[0].caption, "");
  EXPECT_EQ(ui->Shown[1].caption, "Error");
}

// ---- Every box in the sources ----

struct TBoxCall {
  std::string Where;  // file:line
  std::string Call;   // the call up to its closing parenthesis
  std::string Kind;   // the kind it names
};

std::string ReadText(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of the call that opens at Open (its "("), to the matching ")".
std::string CallText(const std::string& Text, size_t Open) {
  int depth = 0;
  for (size_t i = Open; i < Text.size(); ++i) {
    if (Text[i] == '(') ++depth;
    if (Text[i] == ')' && --depth == 0) return Text.substr(Open, i - Open + 1);
  }
  return Text.substr(Open);
}

// Files that show boxes only on behalf of others: the dialog's and boxes' own entries, the
// hosts, and the notice display, which names its kinds from each notice's.
bool ImplementsTheBoxes(const std::string& Relative) {
  static const std::regex kOwn(
      "src/(platform/(ui|message_box|message_dialog_text)\\.(h|cpp)|platform/qt/.*|language/message_dialog\\.(h|cpp)|"
      "commands/notice_display\\.(h|cpp))");
  return std::regex_match(Relative, kOwn);
}

// The calls that show a box, by the name they call.
constexpr const char* kBoxCalls[] = {"MessageDialog(",      "MessageDialogWithCheckBox(", "ShowMessageDialogPos(",
                                     "ShowErrorDialog(",    "ShowMessageBox(",            "Ui().ShowMessage(",
                                     "Ui().MessageBox(",    "Ui().MessageDialog("};

bool NamePart(char C) { return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == ':' || C == '.' || C == '>'; }

// Every place in the programs' sources that shows a box, with the kind it names.
std::vector<TBoxCall> BoxCalls(std::vector<std::string>& Unnamed, std::vector<std::string>& Bypasses) {
  static const std::regex kKind("\\b(mt(Warning|Error|Information|Confirmation|Custom)|TMessageBoxIcon::\\w+)");
  const fs::path root = NAVO_SOURCE_DIR;
  std::vector<TBoxCall> calls;
  for (const char* folder : {"src", "app"}) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string relative = fs::relative(file, root).generic_string();
      const std::string text = ReadText(file);
      if (text.find("QMessageBox") != std::string::npos && !relative.starts_with("src/platform/qt/"))
        Bypasses.push_back(relative + ": a Qt box of its own");
      if (ImplementsTheBoxes(relative)) continue;
      std::vector<std::pair<size_t, std::string>> found;  // where each call's name begins
      for (const std::string name : kBoxCalls)
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
          if (at == 0 || !NamePart(text[at - 1]) || name.starts_with("Ui()")) found.emplace_back(at, name);
      std::sort(found.begin(), found.end());
      for (const auto& [at, name] : found) {
        const size_t open = at + name.size() - 1;
        const std::string line = std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(open), '\n') + 1);
        TBoxCall call{relative + ":" + line, CallText(text, open), ""};
        if (name == "Ui().MessageBox(") Bypasses.push_back(call.Where + ": the host's box with a title of its own");
        std::smatch kind;
        if (name == "Ui().ShowMessage(") {
          call.Kind = "mtCustom";
        } else if (name == "ShowErrorDialog(") {
          call.Kind = "mtError";
        } else if (std::regex_search(call.Call, kind, kKind)) {
          call.Kind = kind[1];
        } else if (name == "Ui().MessageDialog(") {
          // A request filled a few lines above.
          const std::string before = text.substr(open > 400 ? open - 400 : 0, std::min<size_t>(open, 400));
          for (auto k = std::sregex_iterator(before.begin(), before.end(), kKind); k != std::sregex_iterator(); ++k)
            call.Kind = (*k)[1];
        }
        if (call.Kind.empty()) Unnamed.push_back(call.Where + ": " + call.Call);
        calls.push_back(std::move(call));
      }
    }
  }
  return calls;
}

TEST(MessageBoxTitles, EveryBoxInTheSourcesNamesItsKindAndGoesThroughTheRule) {
  std::vector<std::string> unnamed, bypasses;
  const std::vector<TBoxCall> calls = BoxCalls(unnamed, bypasses);
  // The list, to read: every box the programs can show, by kind.
  std::ostringstream list;
  std::map<std::string, int> byKind;
  for (const TBoxCall& call : calls) {
    ++byKind[call.Kind];
    list << call.Kind << "\t" << call.Where << "\t" << call.Call.substr(0, 160) << "\n";
  }
  std::ofstream(fs::path(NAVO_BINARY_DIR) / "message_boxes.txt") << list.str();
  EXPECT_GT(calls.size(), 200u) << "the scan finds the boxes";
  EXPECT_EQ(unnamed, std::vector<std::string>{}) << "each box names its kind";
  EXPECT_EQ(bypasses, std::vector<std::string>{}) << "no box picks a title of its own";
  for (const auto& [kind, count] : byKind) std::printf("%-40s %d\n", kind.c_str(), count);
}

// The arrangement windows' question for a default layout is one question, asked in one
// place, so that it is the same box in each.
TEST(MessageBoxTitles, TheLayoutQuestionIsAskedInOnePlace) {
  const fs::path root = NAVO_SOURCE_DIR;
  std::vector<std::string> asking;
  for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
    if (entry.path().extension() != ".cpp") continue;
    if (ReadText(entry.path()).find("GetUserString(733)") != std::string::npos)
      asking.push_back(fs::relative(entry.path(), root).generic_string());
  }
  EXPECT_EQ(asking, std::vector<std::string>{"src/controls/arrangement_questions.cpp"});
}

}  // namespace
}  // namespace navo
