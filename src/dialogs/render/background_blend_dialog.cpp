/*
 * Lets the user set a background picture's opacity with a slider that writes each new position
 * straight into the viewport; Execute remembers the old value and restores it on Cancel.
 */
#include "dialogs/render/background_blend_dialog.h"

#include <cmath>
#include <string>

#include "controls/form_translation_qt.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "render/viewport.h"

namespace navo {

TNavoBackgroundBlendDialog::TNavoBackgroundBlendDialog(QWidget* parent)
    : TNavoStandardDialog(parent, "TNavoBackgroundBlendDialog") {
  SetCaption(GetUserString(4217));
  resize(280, 120);
  Label1 = Add<QLabel>("Label1", Panel2);
  Label1->setText(UserText(4218));
  Label1->setGeometry(8, 8, 200, 17);
  TrackBar1 = Add<QSlider>("TrackBar1", Panel2);
  TrackBar1->setOrientation(Qt::Horizontal);
  TrackBar1->setRange(0, 255);
  TrackBar1->setGeometry(8, 28, 210, 25);
  Label2 = Add<QLabel>("Label2", Panel2);
  Label2->setGeometry(224, 32, 48, 17);
  connect(TrackBar1, &QSlider::valueChanged, this, GuardedHandler([this] { TrackBarChanged(TrackBar1->value()); }));
}

void TNavoBackgroundBlendDialog::TrackBarChanged(int Position) {
  // Rounded to whole percent: position 128 gives 50.2 and shows "50%".
  Label2->setText(QString::fromStdString(std::to_string(std::lround(Position * 100.0 / 255.0)) + "%"));
  if (FViewport != nullptr) FViewport->BackgroundImage().SetAlpha(static_cast<uint8_t>(Position));
}

bool TNavoBackgroundBlendDialog::Execute(TNavoViewport& Viewport) {
  const uint8_t kept = Viewport.BackgroundImage().Alpha();
  TrackBar1->setValue(kept);
  // Called directly because setValue emits nothing when the slider already stands at kept.
  // FViewport is still null here, so this fills the percentage without writing to the picture.
  TrackBarChanged(kept);
  FViewport = &Viewport;
  TranslateComponent(this);
  const bool accepted = ShowModal() == mrOk;
  // Later slider changes must not reach a viewport that may no longer exist.
  FViewport = nullptr;
  if (!accepted) {
    Viewport.BackgroundImage().SetAlpha(kept);
    return false;
  }
  // OK on the opacity it started with changes nothing, so the owner is told nothing
  // (no empty undo step).
  if (Viewport.BackgroundImage().Alpha() != kept && Viewport.OnChangeBackground) Viewport.OnChangeBackground(Viewport);
  return true;
}

}  // namespace navo
