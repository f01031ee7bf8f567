// Asks the size and file name of a picture of a view. Sizes are whole pixels from 1 to
// kMaxExportSide a side; changing one side keeps the view's aspect, and the size the
// picture file will take is shown as the sizes change.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstdint>
#include <string>

#include "controls/standard_dialog.h"

namespace navo {

// The uncompressed size of a picture of Width x Height at three bytes a pixel: kilobytes
// with no decimals and " KB", or above 1024 KB megabytes with two decimals and " MB".
std::string ImageSizeEstimate(int32_t Width, int32_t Height);

class TSaveImageDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TSaveImageDialog(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;  // "Width"
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;  // "[pixels]"
  QLabel* Label3 = nullptr;  // "Height"
  QLineEdit* Edit2 = nullptr;
  QLabel* Label4 = nullptr;  // "[pixels]"
  QLabel* Label5 = nullptr;  // "Estimated size"
  QLabel* Label6 = nullptr;  // the estimate
  QLabel* Label7 = nullptr;  // "Filename"
  QLineEdit* Edit3 = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // browse

  // Keeps the aspect of the sizes set before; true for OK.
  bool Execute();

  // The edits as whole numbers: 1 when empty, at most kMaxExportSide.
  int32_t ImageWidth() const;
  int32_t ImageHeight() const;
  void SetImageWidth(int32_t Value);
  void SetImageHeight(int32_t Value);
  std::string Filename() const;
  void SetFilename(const std::string& Value);

  // Leaving an edit: the other side follows the aspect.
  void WidthEditExit();
  void HeightEditExit();

 private:
  void UpdateEstimate();
  void Browse();

  double FRatio = 1.0;
};

}  // namespace navo
