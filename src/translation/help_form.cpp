#include "translation/help_form.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/text_lines.h"
#include "foundation/user_strings.h"
#include "platform/text_encoding.h"

namespace navo {

namespace {

// The help text's blocks, as user strings: a heading (underlined) or a paragraph, whose
// lines are parted by "\n" as the memo shows them.
struct THelpBlock {
  int32_t Text;
  bool Heading;
};
constexpr THelpBlock kHelpBlocks[] = {{6111, false}, {6112, false}, {6113, true}, {6114, false},
                                      {6115, true},  {6116, false}, {6117, true}, {6118, false}};

}  // namespace

std::vector<std::string> HelpTextLines() {
  std::vector<std::string> lines = {GetUserString(6110)};
  bool underHeading = false;
  for (const THelpBlock& block : kHelpBlocks) {
    // A blank line before each block, except a paragraph right under its heading.
    if (!underHeading) lines.emplace_back();
    const std::string text = GetUserString(block.Text);
    for (std::string_view line : TextLines(text)) lines.emplace_back(line);
    // A heading is underlined to its own length, in any language.
    if (block.Heading) lines.push_back(std::string(static_cast<size_t>(Utf16Length(text)), '-'));
    underHeading = block.Heading;
  }
  return lines;
}

THelpForm::THelpForm(QWidget* parent) : TNavoForm("THelpForm", parent) {
  SetCaption(GetUserString(522));
  resize(705, 495);
  Memo1 = Add<QPlainTextEdit>("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFont(FormFont("Courier New", 9, true));
  QPalette palette = Memo1->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 242));
  Memo1->setPalette(palette);
  for (const std::string& line : HelpTextLines()) Memo1->appendPlainText(QString::fromStdString(line));
  Memo1->moveCursor(QTextCursor::Start);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
}

int32_t THelpForm::ShowCentred() {
  if (QWidget* owner = parentWidget()) {
    const QRect area = owner->frameGeometry();
    move(area.center() - rect().center());
  }
  return ShowModal();
}

}  // namespace navo
