#include "dialogs/modelling/modeller_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>

#include "controls/form_translation_qt.h"
#include "controls/user_text.h"
#include "dialogs/analysis/analysis_windows.h"
#include "dialogs/damage/damage_progress_window.h"
#include "commands/edit.h"
#include "dialogs/loading/critical_points_dialog.h"
#include "dialogs/loading/loading_windows.h"
#include "dialogs/tanks/tank_windows.h"
#include "dialogs/loading/moveable_object_list_dialog.h"
#include "dialogs/loading/select_weight_groups_dialog.h"
#include "dialogs/tanks/tank_calibration_dialog.h"
#include "dialogs/modelling/axis_ticks_dialog.h"
#include "dialogs/modelling/cut_value_dialogs.h"
#include "dialogs/modelling/intersection_dialog.h"
#include "dialogs/modelling/developed_plates_window.h"
#include "dialogs/modelling/layer_properties_dialog.h"
#include "dialogs/modelling/mesh_builder_dialog.h"
#include "dialogs/modelling/undo_history_dialog.h"
#include "dialogs/modelling/iges_import_settings_dialog.h"
#include "dialogs/modelling/projection_dialog.h"
#include "dialogs/modelling/dxf_export_2d_dialog.h"
#include "dialogs/modelling/insert_plane_dialog.h"
#include "dialogs/modelling/intersect_layer_dialog.h"
#include "dialogs/modelling/lackenby_dialog.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/new_model_dialog.h"
#include "dialogs/modelling/select_layers_dialog.h"
#include "dialogs/modelling/value_dialogs.h"
#include "model/preferences.h"
#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_ui_host.h"
#include "platform/filtered_save_dialog.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "dialogs/report/report_viewer.h"
#include "report/report_document.h"
#include "ship/ship.h"

namespace navo {

bool TNavoModellerDialogs::DeadweightCheck(TNavoShip& Ship, TNavoLoadCase* LoadCase) {
  return RunDeadweightCheck(Ship, LoadCase, &FForm);
}

bool TNavoModellerDialogs::NewModel(TNavoNewModelInput& Input) {
  TNavoNewModelDialog dialog(&FForm);
  dialog.SetInput(Input);
  if (!dialog.Execute()) return false;
  Input = dialog.Input();
  return true;
}

bool TNavoModellerDialogs::OpenModelFileName(const std::string& InitialFolder, const std::string& Filter,
                                             std::string& FileName) {
  return Ui().OpenFileDialog(InitialFolder, Filter, FileName);
}

bool TNavoModellerDialogs::SaveModelFileName(TNavoSaveAsRequest& Request) {
  const QStringList filters = QString::fromStdString(QtFileFilter(Request.Filter)).split(";;", Qt::SkipEmptyParts);
  QString chosen = Request.VersionIndex >= 0 && Request.VersionIndex < filters.size() ? filters[Request.VersionIndex]
                                                                                      : QString();
  // The command asks about overwriting once the extension is applied. Without a folder
  // the name alone, which the dialog takes from the working folder, not the root.
  const std::string proposed =
      Request.InitialFolder.empty() ? Request.FileName : Request.InitialFolder + "/" + Request.FileName;
  const QString name = QFileDialog::getSaveFileName(
      &FForm, UserText(3636), QString::fromStdString(proposed), filters.join(";;"),
      &chosen, QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return false;
  Request.FileName = name.toStdString();
  Request.VersionIndex = std::max<qsizetype>(0, filters.indexOf(chosen));
  return true;
}

bool TNavoModellerDialogs::OpenImageFileName(const std::string& InitialFolder, const std::string& Filter,
                                             std::string& FileName) {
  return Ui().OpenFileDialog(InitialFolder, Filter, FileName);
}

bool TNavoModellerDialogs::OpenImportFileName(const std::string& InitialFolder, const std::string& Filter,
                                              std::string& FileName) {
  return Ui().OpenFileDialog(InitialFolder, Filter, FileName);
}

bool TNavoModellerDialogs::SaveExportFileName(const std::string& InitialFolder, const std::string& Filter,
                                              std::string& FileName) {
  return Ui().SaveFileDialog(InitialFolder, Filter, FileName);
}

bool TNavoModellerDialogs::SaveExportFileNameFiltered(const std::string& InitialFolder, const std::string& Filter,
                                                      std::string& FileName, int32_t& FilterIndex) {
  return navo::SaveFileDialogFiltered(InitialFolder, Filter, FileName, FilterIndex);
}

bool TNavoModellerDialogs::IGESImportSettings(bool& ImportInteriorPoints, bool& SetCreaseEdges) {
  TNavoIGESImportSettingsDialog dialog(&FForm);
  if (!dialog.Execute()) return false;
  ImportInteriorPoints = dialog.CheckBox1()->isChecked();
  SetCreaseEdges = dialog.CheckBox2()->isChecked();
  return true;
}

bool TNavoModellerDialogs::ChooseProjection(int32_t& View) {
  TNavoProjectionDialog dialog(&FForm);
  if (!dialog.Execute()) return false;
  View = dialog.View();
  return true;
}

void TNavoModellerDialogs::ShowReport(const TNavoReportRequest& Report) {
  TNavoPreferences& preferences = FForm.NavoShip().Preferences();
  TNavoHTMLViewer document;
  document.JPEGQuality = preferences.FHTMLImageQuality;
  document.HeaderLogo = Report.HeaderLogo;
  std::vector<TBitmap> images;
  for (const TBitmap* image : Report.Images) images.push_back(image != nullptr ? *image : TBitmap());
  document.Parse(Report.Title, Report.HeaderMiddle, Report.FooterLeft, Report.FooterMiddle, Report.Lines, &images);
  TQtPrinter printer;
  const bool installed = printer.Installed();
  THTMLPageSetup setup;
  if (installed) {
    const TPrinterPage paper = printer.Page();
    setup = {paper.Width, paper.Height, paper.HorResolution, paper.VertResolution, 96};
  }
  QImage scratch(4, 4, QImage::Format_RGB32);
  TQtCanvas measure(scratch);
  std::vector<std::unique_ptr<TReportPage>> pages;
  std::vector<TNavoHTMLBookmark> bookmarks;
  document.CreatePreview(measure, setup, pages, &bookmarks);
  TNavoReportViewer viewer(pages, bookmarks, &document, installed ? &printer : nullptr, &FForm);
  TNavoReportData& place = preferences.FHTMLReportData;
  // A first report opens at the viewer's own defaults.
  TNavoReportViewerData data;
  if (place.Width > 0 && place.Height > 0 && place.ZoomLevel > 0)
    data = {place.Top, place.Left, place.Width, place.Height, place.ZoomType, place.ZoomLevel};
  viewer.Prepare(data);
  viewer.Execute(data);
  place.Top = data.Top;
  place.Left = data.Left;
  place.Width = data.Width;
  place.Height = data.Height;
  place.ZoomType = data.ZoomType;
  place.ZoomLevel = data.ZoomLevel;
}

void TNavoModellerDialogs::ShowFileInformation(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\n";
  Ui().ShowMessage(text);
}

namespace {

bool AskAxisTicks(TNavoAxisTicksKind Kind, QWidget* Parent, bool& X, bool& Y, bool& Z) {
  TNavoAxisTicksDialog dialog(Kind, Parent);
  dialog.SetTicks(X, Y, Z);
  if (!dialog.Execute()) return false;
  dialog.Ticks(X, Y, Z);
  return true;
}

}  // namespace

bool TNavoModellerDialogs::CopyPointValues(bool& X, bool& Y, bool& Z) {
  return AskAxisTicks(TNavoAxisTicksKind::CopyValues, &FForm, X, Y, Z);
}

bool TNavoModellerDialogs::ProjectPoints(bool& X, bool& Y, bool& Z) {
  return AskAxisTicks(TNavoAxisTicksKind::ProjectPoints, &FForm, X, Y, Z);
}

bool TNavoModellerDialogs::InsertPlane(const T3DCoordinate& Min, const T3DCoordinate& Max, T3DPlane& Plane,
                                       bool& AddCurve) {
  TNavoInsertPlaneDialog dialog(&FForm);
  dialog.SetRange(Min, Max);
  if (!dialog.Execute()) return false;
  Plane = dialog.GetPlane();
  AddCurve = dialog.GetCreateControlcurve();
  return true;
}

bool TNavoModellerDialogs::IntersectLayers(const std::vector<TNavoSubdivisionLayer*>& Layers,
                                           TNavoSubdivisionLayer*& Layer1, TNavoSubdivisionLayer*& Layer2) {
  TNavoIntersectLayerDialog dialog(&FForm);
  dialog.SetLayers(Layers);
  if (!dialog.Execute()) return false;
  Layer1 = dialog.GetLayer1();
  Layer2 = dialog.GetLayer2();
  return true;
}

TNavoModellerDialogs::TNavoModellerDialogs(TMainForm& Form) : FForm(Form) { InstallTankEditWindows(&FForm); }
TNavoModellerDialogs::~TNavoModellerDialogs() { InstallTankEditWindows(nullptr); }

// ---- The geometry commands' value dialogs and the layer picker ----

bool TNavoModellerDialogs::ExtrudeVector(const std::string& Units, T3DCoordinate& Vector) {
  TNavoExtrudeDialog dialog(&FForm);
  dialog.SetValues(Vector);
  if (!dialog.Execute(Units)) return false;
  Vector = dialog.Values();
  return true;
}

bool TNavoModellerDialogs::ExtrudeDeck(TNavoExtrudeDeckInput& Input) {
  TNavoExtrudeDeckDialog dialog(&FForm);
  TranslateComponent(&dialog);
  if (!dialog.Execute()) return false;
  Input = dialog.Values();
  return true;
}

bool TNavoModellerDialogs::VectorValues(const std::string& Caption, const std::string& Units, T3DCoordinate& Values) {
  TNavoRotateDialog dialog(&FForm);
  TranslateComponent(&dialog);
  dialog.SetValues(Values);
  if (!dialog.Execute(Caption, Units)) return false;
  Values = dialog.Values();
  return true;
}

bool TNavoModellerDialogs::MirrorPlane(T3DPlane& Plane, bool& Connect) {
  TNavoMirrorPlaneDialog dialog(&FForm);
  if (!dialog.Execute()) return false;
  Plane = dialog.GetPlane();
  Connect = dialog.Connect();
  return true;
}

bool TNavoModellerDialogs::AddBox(const std::string& Units, TNavoBoxInput& Input) {
  TNavoAddBoxDialog dialog(&FForm);
  dialog.SetPoints(Input.StartPoint, Input.EndPoint);
  dialog.SetNewLayer(Input.NewLayer);
  if (!dialog.Execute(Units)) return false;
  Input = TNavoBoxInput{dialog.StartPoint(), dialog.EndPoint(), dialog.NewLayer()};
  return true;
}

bool TNavoModellerDialogs::AddCylinder(const std::string& Units, TNavoCylinderInput& Input) {
  TNavoCylinderDialog dialog(&FForm);
  dialog.SetValues(Input);
  if (!dialog.Execute(Units)) return false;
  Input = dialog.Values();
  return true;
}

bool TNavoModellerDialogs::SelectLayers(TNavoShip& Ship, TNavoSelectMode Mode, std::vector<void*>& Chosen) {
  if (FSelectLayers == nullptr) {
    FSelectLayers = std::make_unique<TNavoSelectLayersDialog>(&FForm);
    TranslateComponent(FSelectLayers.get());
  }
  if (!FSelectLayers->Execute(Ship, Mode)) return false;
  if (Mode == TNavoSelectMode::fsFaces) FSelectLayers->ExtractSelectedFaces(Chosen);
  if (Mode == TNavoSelectMode::fsPoints) FSelectLayers->ExtractSelectedPoints(Chosen);
  return true;
}

bool TNavoModellerDialogs::SelectWeightGroups(TNavoShip& Ship, const std::vector<int32_t>& Offered,
                                              std::vector<int32_t>& Ticked) {
  TNavoSelectWeightGroupsDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return navo::SelectWeightGroups(dialog, Ship, Offered, Ticked);
}

bool TNavoModellerDialogs::EditMoveableObjectList(TNavoShip&, TNavoMoveableObjectList& List) {
  TNavoMoveableObjectListDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(List);
}

bool TNavoModellerDialogs::EditArrangement(TNavoShip& Ship, TNavo2DArrangement& Arrangement) {
  return RunArrangementEditor(Ship, Arrangement, &FForm);
}

bool TNavoModellerDialogs::EditLayers(TNavoShip& Ship) {
  TNavoLayerPropertiesDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(Ship, TNavoEdit::OfShip(Ship));
}

void TNavoModellerDialogs::ShowDevelopedPlates(TNavoShip& Ship,
                                               std::vector<std::unique_ptr<TNavoDevelopedPatch>>& Patches) {
  std::vector<TNavoDevelopedPatch*> plates;
  for (const auto& patch : Patches) plates.push_back(patch.get());
  TNavoExpanedplatesDialog window(&FForm);
  TranslateComponent(&window);
  window.Execute(Ship, plates, *this);
}

bool TNavoModellerDialogs::EditLayerSelection(TNavoShip& Ship, std::vector<TNavoSubdivisionLayer*>& Layers) {
  // A picker of its own: the kept one keeps its ticks for the selecting commands.
  TNavoSelectLayersDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.ExecuteLayers(Ship, Layers);
}

bool TNavoModellerDialogs::EditIntersections(TNavoShip& Ship) {
  if (FIntersections == nullptr) {
    FIntersections = std::make_unique<TNavoIntersectionDialog>(&FForm);
    TranslateComponent(FIntersections.get());
  }
  return FIntersections->Execute(Ship, TNavoEdit::OfShip(Ship));
}

bool TNavoModellerDialogs::EditCFDMeshes(TNavoShip& Ship) {
  TNavoMeshBuilderDialog dialog(&FForm);
  TranslateComponent(&dialog);
  return dialog.Execute(Ship, TNavoEdit::OfShip(Ship));
}

bool TNavoModellerDialogs::InterrogateSurface(const std::string& Units, std::array<T3DCoordinate, 3>& Values) {
  TNavoSurfaceInterrogationDialog dialog(&FForm);
  TranslateComponent(&dialog);
  dialog.SetValues(Values);
  if (!dialog.Execute(Units)) return false;
  Values = dialog.Values();
  return true;
}

bool TNavoModellerDialogs::ShowUndoHistory(TNavoShip& Ship, TNavoUndoObject*& Selected) {
  TNavoUndoHistoryDialog dialog(&FForm);
  TranslateComponent(&dialog);
  if (!dialog.Execute(Ship)) return false;
  const int32_t row = dialog.UndoBox->currentRow();
  if (row < 0 || row >= Ship.UndoCount()) return false;
  Selected = Ship.GetUndoObject(row);
  return true;
}

void TNavoModellerDialogs::SaveHullWindows(TNavoFileBuffer& Destination) { FForm.SaveLayouts(Destination); }

bool TNavoModellerDialogs::LoadHullWindows(TNavoFileBuffer& Source, TNavoShip&) {
  return FForm.LoadLayouts(Source);
}

bool TNavoModellerDialogs::ExportDXF2D(TNavoDXFExport2DInput& Input) {
  TNavoDXFExport2DDialog dialog(&FForm);
  return dialog.Execute(Input);
}

bool TNavoModellerDialogs::HullformTransformation(TNavoShip& Ship, bool& Modified) {
  TNavoLackenbyDialog dialog(&FForm);
  for (TNavoViewport* view : {&dialog.Viewport(), &dialog.TopView()}) view->SetColor(Ship.Preferences().ViewportColor());
  TranslateComponent(&dialog);
  return dialog.Execute(Ship, Modified);
}

std::unique_ptr<TNavoDamageProgress> TNavoModellerDialogs::DamageProgress(const std::string& Caption) {
  return std::make_unique<TNavoDamageProgressWindow>(&FForm, Caption);
}

bool TNavoModellerDialogs::AnalysisSettings(TNavoModelDialog Kind, TNavoShip& Ship, TNavoAnalysisSettings& Input) {
  return ShowAnalysisSettingsWindow(Kind, Ship, Input);
}

bool TNavoModellerDialogs::MichletFile(TNavoShip& Ship, TNavoMichletInput& Input) {
  return ShowMichletFileWindow(Ship, Input);
}

bool TNavoModellerDialogs::ModelDialog(TNavoModelDialog Kind, TNavoShip& Ship) {
  if (Kind == TNavoModelDialog::WindSilhouettes) return WindSilhouettes(Ship);
  if (const std::optional<bool> shown = RunLoadingWindow(Kind, Ship, &FForm)) return *shown;
  return ShowAnalysisModelWindow(Kind, Ship);
}

bool TNavoModellerDialogs::EditCriticalPoints(TNavoShip& Ship) {
  TNavoCriticalPointsDialog dialog(&FForm);
  return dialog.Execute(Ship);
}

bool TNavoModellerDialogs::ExtractCriticalPoints(TNavoExtractCriticalPointsInput& Input) {
  TNavoExtractCriticalPointsDialog dialog(&FForm);
  return dialog.Execute(FForm.NavoShip(), Input);
}

bool TNavoModellerDialogs::SoundingTables(TNavoShip& Ship, TNavoSoundingTableInput& Input) {
  TNavoTankCalibrationDialog dialog(&FForm);
  return dialog.Execute(Ship, Input);
}

}  // namespace navo
