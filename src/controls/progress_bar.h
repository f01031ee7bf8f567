// The suite's progress bar: the fraction done as a vertical colour gradient, labelled
// with an optional message and the percentage, with the elapsed time and an estimate of
// the time left; between runs it can show a plain message.
#pragma once

#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>

#include "controls/control_types.h"

namespace navo {

class TNavoProgressBar : public QFrame {
  Q_OBJECT

 public:
  explicit TNavoProgressBar(QWidget* parent = nullptr);

  uint32_t Min() const { return FMin; }
  uint32_t Max() const { return FMax; }
  void SetMax(uint32_t value);
  uint32_t Position() const { return FPosition; }
  void SetPosition(uint32_t value);
  TColor ProgressColor() const { return FProgressColor; }
  void SetProgressColor(TColor value);
  const std::string& ProgressMessage() const { return FProgressMessage; }
  void SetProgressMessage(const std::string& value) { FProgressMessage = value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  // Shows a plain message while the position is 0; remembered for later paints.
  void ShowMessage(const std::string& MessageText);
  const std::string& MessageText() const { return FMessageTxt; }
  bool MessageShown() const { return FMessageShown; }

  // Milliseconds counted while the position advanced.
  uint32_t Elapsed() const { return FElapsed; }
  // The texts the bar shows now (empty when it shows no bar or no time).
  std::string Label() const;
  std::string TimeLabel() const;

  // The system tick count in milliseconds; tests set their own clock.
  std::function<uint32_t()> TickCount;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawBar(class QPainter& painter);
  void DrawMessage(class QPainter& painter);
  void DrawPanel(class QPainter& painter);

  TColor FGradientColor = RGBColor(12, 42, 76);
  uint32_t FMin = 0;
  uint32_t FMax = 100;
  // Idle until a run sets a position: no window shows a figure before anything runs.
  uint32_t FPosition = 0;
  std::string FMessageTxt;
  bool FMessageShown = false;  // an empty message is drawn too: an outlined box in the control's colour
  uint32_t FPrevious = 0;
  uint32_t FElapsed = 0;
  TColor FProgressColor = RGBColor(12, 42, 76);
  std::string FProgressMessage;
  TColor FColor = clBtnFace;
};

// Fills rect with a vertical gradient from top colour to bottom colour.
void GradientRect(class QPainter& painter, const class QRect& rect, TColor topColor, TColor bottomColor);

}  // namespace navo
