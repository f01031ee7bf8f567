#include "translation/help_form.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace navo {

const std::vector<std::string>& HelpTextLines() {
  static const std::vector<std::string> lines = {
      "Vantrelia translation editor",
      "",
      "This program creates new language files for Vantrelia and updates existing ones.",
      "Unpack it to a folder other than the one Vantrelia is installed in, and copy the",
      "latest language files into that folder. They are usually found in",
      "c:\\program files\\vantrelia\\languages",
      "",
      "IMPORTANT: Make SURE you always use the LATEST English.lng file.",
      "",
      "Creating a new translation from scratch.",
      "----------------------------------------",
      "Choose File, New translation, and give the name of the language. The name is also",
      "the name of the new file. The file is created and loaded, ready to be translated.",
      "",
      "Updating an existing translation.",
      "---------------------------------",
      "Choose File, Update translation, and pick the language. The file is loaded and",
      "synchronised with English.lng: items that are no longer used are removed and new",
      "items are inserted.",
      "",
      "Translating sections.",
      "---------------------",
      "A language file is divided into sections: one for each form of the program and one",
      "USER section with the texts the program shows while it runs. The drop-down list at",
      "the top names each section with the number of values still to translate in brackets.",
      "The grid shows the identifier, the original English value and the translated value.",
      "Only the third column can be changed. Entries not yet translated are shown in red.",
      "Keep translations short, so that they fit the controls they appear on.",
      "A new translation is copied automatically to identical values in other sections.",
  };
  return lines;
}

THelpForm::THelpForm(QWidget* parent) : TNavoForm("THelpForm", parent) {
  SetCaption("Help");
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
