#include "dialogs/damage/damage_progress_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/progress_bar.h"
#include "controls/user_text.h"

namespace navo {

TNavoDamageProgressWindow::TNavoDamageProgressWindow(QWidget* Parent, const std::string& Caption)
    : QDialog(Parent) {
  setObjectName("DamageProgressWindow");
  setWindowTitle(QString::fromStdString(Caption));
  setWindowModality(Qt::ApplicationModal);
  FBar = new TNavoProgressBar(this);
  FBar->setObjectName("Progressbar");
  FBar->setMinimumSize(360, 24);
  FBar->SetMax(100);
  FBar->SetPosition(0);
  FCancel = new QPushButton(UserText(4775), this);
  FCancel->setObjectName("CancelButton");
  connect(FCancel, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FBar);
  layout->addLayout(buttons);
  show();
}

TNavoDamageProgressWindow::~TNavoDamageProgressWindow() = default;

void TNavoDamageProgressWindow::SetMaximum(int32_t Value) {
  FBar->SetMax(static_cast<uint32_t>(std::max(Value, 1)));
  FBar->SetPosition(0);
  FBar->repaint();
}

void TNavoDamageProgressWindow::Step() {
  if (FBar->Position() < FBar->Max()) FBar->SetPosition(FBar->Position() + 1);
  FBar->repaint();
}

bool TNavoDamageProgressWindow::Cancelled() {
  QApplication::processEvents();
  return FCancelled;
}

void TNavoDamageProgressWindow::RunPolled(TNavoPolledRun& Run) {
  SetMaximum(Run.Maximum);
  QEventLoop loop;
  QTimer timer;
  timer.setObjectName("PollTimer");
  bool asked = false;
  connect(&timer, &QTimer::timeout, &loop, [&] {
    if (FCancelled && !asked) {
      asked = true;
      Run.Cancel();
    }
    const bool going = Run.Step();
    FBar->SetPosition(static_cast<uint32_t>(std::clamp(Run.Position(), 0, std::max(Run.Maximum, 1))));
    if (!going) loop.quit();
  });
  timer.start(100);
  loop.exec();
}

void TNavoDamageProgressWindow::reject() {
  FCancelled = true;
  FCancel->setEnabled(false);
}

}  // namespace navo
