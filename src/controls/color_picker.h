// The suite's colour swatch: a panel in the chosen colour with a "..." button that
// opens the colour dialog.
#pragma once

#include <QFrame>
#include <QPixmap>

#include <functional>
#include <optional>

#include "controls/custom_control_rules.h"
#include "controls/form_kit.h"  // TNotifyEvent

namespace navo {

// The picture on the colour buttons of grid cells: a light grey dot.
QPixmap ColorButtonPicture();

class TNavoColorDialog : public QFrame {
  Q_OBJECT

 public:
  explicit TNavoColorDialog(QWidget* parent = nullptr);

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  // The "..." button in widget coordinates.
  TRectI ButtonArea() const;

  TNotifyEvent OnSelectColor;

  // Asks the user for a colour, starting from initial; nothing when cancelled. The
  // platform's colour dialog by default; tests put their own answer here.
  using TColorChooser = std::function<std::optional<TColor>(QWidget* owner, TColor initial)>;
  static TColorChooser& ColorChooser();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TColor FColor;
};

}  // namespace navo
