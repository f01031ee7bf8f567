// Pictures of the model: a viewport's picture as a report, and the background pictures
// attached to the views.
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include "commands/edit/modelling_commands.h"
#include "commands/file_names.h"
#include "commands/report_display.h"
#include "foundation/user_strings.h"
#include "geometry/bitmap_tools.h"
#include "language/message_dialog.h"
#include "platform/picture_reader.h"
#include "platform/ui.h"
#include "report/html_writer.h"
#include "ship/background_pictures.h"
#include "ship/ship.h"
#include "ship/undo_object.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

constexpr int32_t kBackgroundImageFilter = 2160;

bool IsJpegFileName(const std::string& FileName) {
  const std::string extension = std::filesystem::path(FileName).extension().string();
  return SameFileName(extension, ".jpg") || SameFileName(extension, ".jpeg");
}

// Reads a picture file into Data: a JPEG file keeps its own bytes, any other picture is
// encoded once at quality 100. Picture receives the pixels. False with Message when the
// file cannot serve; Data may then be half filled and is to be thrown away.
bool ReadBackgroundPicture(const std::string& FileName, TNavoBackgroundImageData& Data, TBitmap& Picture,
                           std::string& Message) {
  if (!ReadPictureFile(FileName, Picture, Message)) return false;
  if (Picture.Empty()) {
    Message = FormatUserString(1282, {FileName});
    return false;
  }
  if (IsJpegFileName(FileName)) {
    std::ifstream file(FileName, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (Data.SetJpeg(bytes)) return true;
  }
  Data.FQuality = 100;
  return Data.SetPicture(Picture, Message);
}

// The scale that spans a picture PictureWidth pixels wide from the model origin to the
// right edge of the view; 1 when the view cannot tell.
float FitScale(TNavoModelViewport& Viewport, int32_t PictureWidth) {
  TNavoViewportInterface* drawing = Viewport.Drawing();
  if (drawing == nullptr || PictureWidth <= 0) return 1.0f;
  TPoint origin = drawing->Project(T3DCoordinate{0, 0, 0});
  origin.X = drawing->Width();
  const float scale = Viewport.ProjectBackTo2D(origin).X / static_cast<float>(PictureWidth);
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

}  // namespace

void TNavoModellingCommands::PrintViewportToReport(TBitmap Picture, const std::string& Description) {
  if (Picture.Empty()) return;
  if (Picture.Width() > Picture.Height()) RotateBitmap(Picture, -90.0);
  const std::vector<std::string> lines = {
      "<html>", "<body>", HTMLFontFace(Owner()->Preferences().FHTMLReportFontName), "<center>",
      HTMLImage(Picture.Width() / 2, Picture.Height() / 2, Description, ""), "</center>", "</font>", "</body>",
      "</html>"};
  ShowReport(Edit(), lines, Description, {&Picture});
}

bool TNavoModellingCommands::BackgroundImage_Open(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType) {
  TNavoShip& ship = *Owner();
  const TNavoViewType view = Viewport.ViewType();
  if (LastBackgroundImage(ship, view, ImageType) >= 0 &&
      MessageDialog(GetUserString(69) + "\r\n" + GetUserString(70), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) !=
          mrYes)
    return false;
  std::string fileName;
  if (!Dialogs().OpenImageFileName(ship.Preferences().ImportDirectory(), GetUserString(kBackgroundImageFilter),
                                   fileName))
    return false;
  ship.Preferences().SetImportDirectory(FolderOf(fileName));
  // The picture is read in full before anything of the model is touched.
  auto data = std::make_unique<TNavoBackgroundImageData>(&ship);
  TBitmap picture;
  std::string message;
  if (!ReadBackgroundPicture(fileName, *data, picture, message)) {
    ShowErrorDialog(message);
    return false;
  }
  Edit().CreateUndoObject(GetUserString(219));
  data->FImageType = ImageType;
  data->FAssignedView = view;
  data->FOrigin = TPoint{0, picture.Height()};
  const int32_t existing = LastBackgroundImage(ship, view, ImageType);
  // The list as it will be: the new picture in the place of the old one, or at its end.
  const int32_t count = ship.NumberofBackgroundImages() + (existing >= 0 ? 0 : 1);
  if (count < 2) {
    data->FXScale = data->FYScale = FitScale(Viewport, picture.Width());
  } else {
    // A further picture takes the scale of the one before it, so that the drawings of one
    // ship traced in several views agree.
    const TNavoBackgroundImageData* before = ship.GetBackgroundImage(count - 2);
    data->FXScale = before->FXScale;
    data->FYScale = before->FYScale;
  }
  TNavoBackgroundImageData* shown = data.get();
  if (existing >= 0) {
    ship.BackgroundImages().Extract(existing);
    ship.BackgroundImages().Insert(existing, std::move(data));
  } else {
    ship.BackgroundImages().Add(std::move(data));
  }
  const bool ok = ImageType == biSilhouette ? shown->UpdateViewport(Viewport) : shown->UpdateViews(message);
  ship.SetFileChanged(true);
  if (!ok && !message.empty()) ShowErrorDialog(message);
  return true;
}

bool TNavoModellingCommands::BackgroundImage_Delete(TNavoModelViewport& Viewport, TNavoBackgroundImageType ImageType) {
  TNavoShip& ship = *Owner();
  if (MessageDialog(GetUserString(68), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes) return false;
  const TNavoViewType view = Viewport.ViewType();
  const int32_t index = LastBackgroundImage(ship, view, ImageType);
  if (index >= 0) {
    Edit().CreateUndoObject(GetUserString(219));
    ship.BackgroundImages().Extract(index);
    ship.SetFileChanged(true);
  }
  const auto clear = [](TNavoModelViewport& Target) {
    Target.ResetBackgroundImage();
    Target.Refresh();
  };
  if (ImageType == biSilhouette) {
    clear(Viewport);
  } else {
    for (int32_t i = 0; i < ship.NumberOfViewports(); ++i)
      if (TNavoModelViewport* other = ship.GetViewport(i); other != nullptr && other->ViewType() == view) clear(*other);
  }
  return index >= 0;
}

TNavoFlowline* TNavoModellingCommands::Flowline_Add(const T2DCoordinate& Source, TNavoViewType View) {
  TNavoShip& ship = *Owner();
  auto snapshot = Edit().CreatePendingUndoObject(GetUserString(130));
  TNavoFlowline* line = ship.AddFlowLine(Source, View);
  if (line == nullptr) return nullptr;
  TNavoUndoObject::Accept(std::move(snapshot));
  ship.SetFileChanged(true);
  ship.Redraw();
  return line;
}

}  // namespace navo
