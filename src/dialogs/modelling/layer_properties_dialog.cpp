/*
 * Edits the ship's layers in a grid with one row per layer, beside a tool bar and a panel with the
 * selected layer's area, weight and centre of gravity. The grid's callbacks read the cells
 * straight from the layers and pass typed text to SetCell, presses to PressButton and deletions to
 * DeleteRow, which act on the ship at once. Rows and layers are matched by position alone, so an
 * action that adds, removes or reorders layers has to refill the grid. Execute sets the ship and
 * the edit object before showing the dialog; the tool bar steps rely on both.
 */
#include "dialogs/modelling/layer_properties_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "controls/rule_checked_input.h"
#include "controls/color_picker.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/plate_thickness.h"
#include "geometry/units.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace {

// A layer's load-case flag changed by the user: every 2D arrangement, the cargo drawings
// too, shows the hull layers anew. The ship's tank notice leaves the cargo drawings alone,
// as it can come while one of them draws.
void LayOutArrangementsAnew(TNavoShip& Ship) {
  Ship.UpdateTankArrangements();
  TNavoShipLoading& loading = Ship.Loading();
  for (TNavo2DArrangement* arrangement : std::initializer_list<TNavo2DArrangement*>{
           &loading.FContainerArrangement, &loading.FGeneralCargoArrangement, &loading.FCraneArrangement})
    arrangement->SetInitialized(false);
}

// The order here is the order of the grid's columns, and it indexes kLayerHeaders and
// kLayerWidths. A new column goes before lcCount and needs an entry in both arrays at the same
// place; a forgotten last entry would silently be 0.
enum TLayerColumn : int32_t {
  lcName, lcVisible, lcSymmetric, lcColor, lcTransparency, lcHydrostatics, lcIntersections, lcDevelopable,
  lcLoadcases, lcLinesplan, lcDensity, lcThickness, lcCount
};
constexpr int32_t kLayerHeaders[lcCount] = {298, 673, 331, 342, 674, 675, 676, 677, 678, 679, 680, 35};
constexpr float kLayerWidths[lcCount] = {0.20f, 0.06f, 0.06f, 0.06f, 0.07f, 0.06f, 0.06f, 0.06f, 0.06f, 0.06f, 0.08f, 0.08f};

// Each tool bar action: its name and the user strings of its caption and hint.
struct TLayerAction {
  const char* Name;
  int32_t Caption;
  int32_t Hint;
};
// The names are keys: the constructor connects the actions by them and UpdateActions enables them
// by them, so a name changed here must change there too.
constexpr TLayerAction kLayerActions[] = {
    {"Newlayer", 3885, 3886},   {"DeleteEmptyLayer", 3887, 3888},      {"MoveUp", 3889, 3890},
    {"MoveDown", 3891, 3892},   {"SortLayers", 3893, 3894},            {"LayerReport", 3895, 3896},
    {"ShowhydrostaticLayers", 3897, 3898}, {"ShowAll", 3899, 3900}, {"InvertLayerVisibility", 3432, 3902},
};

std::string LayerNumber(int32_t Decimals, long double Value) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}

// Gives the state behind a check box cell. Columns without a check box give false.
bool LayerFlag(const TNavoSubdivisionLayer& L, int32_t Col) {
  switch (Col) {
    case lcVisible: return L.Visible();
    case lcSymmetric: return L.Symmetric();
    case lcHydrostatics: return L.UseInHydrostatics();
    case lcIntersections: return L.UseForIntersections();
    case lcDevelopable: return L.Developable();
    case lcLoadcases: return L.ShowInLoadCase();
    case lcLinesplan: return L.ShowInLinesplan();
    default: return false;
  }
}

}  // namespace

TNavoLayerPropertiesDialog::TNavoLayerPropertiesDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoLayerPropertiesDialog") {
  SetCaption(GetUserString(3903));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  for (const TLayerAction& a : kLayerActions)
    AddFormAction(*this, bar, {a.Name, GetUserString(a.Caption), GetUserString(a.Hint)});
  auto* row = new QHBoxLayout;
  layout->addLayout(row, 1);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  row->addWidget(Grid, 1);
  auto* panel = new QFrame(Panel2);
  panel->setObjectName("PropertyPanel");
  auto* values = new QGridLayout(panel);
  // The captions stand in the same order as the numbers in UpdatePanel: area, weight, then the
  // centre of gravity's X, Y and Z.
  const int32_t captions[5] = {34, 36, 301, 302, 303};
  for (int32_t i = 0; i < 5; ++i) {
    values->addWidget(new QLabel(QString::fromStdString(GetUserString(captions[i])), panel), i, 0);
    Values[i] = new QLabel("-", panel);
    Values[i]->setAlignment(Qt::AlignRight);
    values->addWidget(Values[i], i, 1);
  }
  values->setRowStretch(5, 1);
  row->addWidget(panel);
  // Image 0: the colour button's picture.
  FImages.Images.push_back(ColorButtonPicture());
  Grid->SetImages(&FImages);
  Grid->SetColCount(lcCount);
  // The header and one blank row, until FillGrid knows the number of layers.
  Grid->SetRowCount(2);
  Grid->SetFixedRows(1);
  Grid->SetFixedCols(0);
  Grid->SetOptions(Grid->Options() | goEditing);
  // The grid deletes rows only where it may insert them; the event refuses every insert.
  Grid->SetAllowInsert(true);
  Grid->SetFitCols(true);
  Grid->SetFitTexts(true);
  for (int32_t i = 0; i < lcCount; ++i) Grid->SetColWidthFraction(i, kLayerWidths[i]);

  Grid->OnGetCellText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, std::string& Value) {
    if (Row == 0) {
      Value = GetUserString(kLayerHeaders[Col]);
      return;
    }
    const TNavoSubdivisionLayer* layer = LayerOfRow(Row);
    if (layer == nullptr) return;
    // Transparency is shown as the reverse of the stored alpha: an AlphaBlend of 200 reads 55, and
    // an opaque 255 reads 0. SetCell turns it back. The colour and check box columns get no text.
    if (Col == lcName) Value = layer->Name();
    else if (Col == lcTransparency) Value = std::to_string(255 - layer->AlphaBlend);
    else if (Col == lcDensity) Value = LayerNumber(3, layer->MaterialDensity);
    else if (Col == lcThickness) Value = LayerNumber(4, layer->Thickness);
    else Value.clear();
  };
  Grid->OnGetCellType = [this](TNavoStringGrid*, int32_t Col, int32_t Row, TNavoCellType& Type, TAlignment& Align,
                               bool& Checked, std::string&, TColor& Color, TFontStyles&) {
    const TNavoSubdivisionLayer* layer = LayerOfRow(Row);
    if (Row == 0 || layer == nullptr) return;
    if (Col == lcColor) {
      Type = ctButtonEnabled;
      Align = taRightJustify;
      Color = layer->Color();
    } else if (Col == lcTransparency || Col == lcDensity || Col == lcThickness) {
      Align = taRightJustify;
    } else if (Col != lcName) {
      // The symmetric flag is locked while the layer counts in the hydrostatics and is not
      // isolated. PressButton refuses the change under the same condition, so the two must stay
      // alike.
      const bool greyed = Col == lcSymmetric && layer->UseInHydrostatics() && !layer->IsolatedLayer();
      Type = greyed ? ctCheckBoxGrayed : ctCheckBox;
      Align = taCenter;
      Checked = LayerFlag(*layer, Col);
    }
  };
  Grid->OnRequestImage = [](TNavoStringGrid*, int32_t, int32_t, int32_t& Index) { Index = 0; };
  // Only the four text columns open an editor; the colour and the check boxes are changed through
  // OnButtonPressed.
  Grid->OnAllowEditEvent = [](TNavoStringGrid*, int32_t Col, int32_t Row, bool& Allow) {
    Allow = Row > 0 && (Col == lcName || Col == lcTransparency || Col == lcDensity || Col == lcThickness);
  };
  Grid->OnAllowInsertEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& Allow) { Allow = false; };
  Grid->OnAllowDeleteEvent = [this](TNavoStringGrid*, int32_t, int32_t Row, bool& Allow) {
    // A layer found for the row also proves that FNavoShip is set, so the order of the two tests
    // matters. The last layer can't be deleted.
    Allow = LayerOfRow(Row) != nullptr && FNavoShip->Surface().NumberOfLayers() > 1;
  };
  // The row count is taken from the surface again, so it matches the layers even if the ship
  // declined to delete one.
  Grid->OnAfterDeleteEvent = [this](TNavoStringGrid*) {
    FillGrid(nullptr);
    UpdateActions();
  };
  Grid->OnDeleteRow = [this](TNavoStringGrid*, int32_t Row) {
    if (TNavoSubdivisionLayer* layer = LayerOfRow(Row)) DeleteRow(*layer);
  };
  Grid->OnSetEditText = [this](TNavoStringGrid*, int32_t Col, int32_t Row, const std::string& Value) {
    if (TNavoSubdivisionLayer* layer = LayerOfRow(Row)) SetCell(Col, *layer, Value);
  };
  Grid->OnButtonPressed = [this](TNavoStringGrid*, int32_t Col, int32_t Row) {
    if (TNavoSubdivisionLayer* layer = LayerOfRow(Row)) PressButton(Col, *layer);
  };
  // Keeps a pointer, not a copy: pasting takes the properties the source has at that moment.
  // Whatever deletes layers must therefore clear FCopyItem when its layer goes. Copying on the
  // header row clears it as well.
  Grid->OnCtrlC = [this](TNavoStringGrid*, int32_t, int32_t Row) { FCopyItem = LayerOfRow(Row); };
  Grid->OnCtrlV = [this](TNavoStringGrid*, int32_t, int32_t Row) {
    TNavoSubdivisionLayer* layer = LayerOfRow(Row);
    if (layer == nullptr || FCopyItem == nullptr || layer == FCopyItem) return;
    const std::string name = layer->Description();
    // Read before the properties are assigned, as the arrangements need a new layout only if this
    // flag really changes.
    const bool shownInLoadCase = layer->ShowInLoadCase();
    layer->AssignProperties(*FCopyItem);
    if (layer->ShowInLoadCase() != shownInLoadCase && layer->Count() > 0) LayOutArrangementsAnew(*FNavoShip);
    layer->SetName(name);  // the target keeps its own name
    // The target is shown after pasting, even when the copied layer is hidden.
    layer->SetVisible(true);
    FNavoShip->SetFileChanged(true);
    Grid->UpdateRow(Row);
    RedrawFor(*layer);
    UpdateActions();
  };
  // Queued, so that UpdateActions runs after the grid has finished this event, when Grid->Row()
  // can give the newly selected row rather than the one being left.
  Grid->OnSelectCell = [this](TNavoStringGrid*, int32_t, int32_t, bool&) { QMetaObject::invokeMethod(this, [this] { UpdateActions(); }, Qt::QueuedConnection); };
  Grid->OnKeyUp = [this](TNavoStringGrid*, int, Qt::KeyboardModifiers) { UpdateActions(); };
  Grid->OnMouseUp = [this](TNavoStringGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { UpdateActions(); };

  // Connects a tool bar action to its step and refreshes the actions and the panel afterwards, so
  // the steps needn't do that themselves.
  const auto on = [this](const char* Name, auto Step) {
    connect(Action(Name), &QAction::triggered, this, GuardedHandler([this, Step] {
              Step();
              UpdateActions();
            }));
  };
  on("Newlayer", [this] {
    TNavoSubdivisionLayer* layer = FEdit->Modelling().Layer_New();
    FNavoShip->Surface().SetActiveLayer(layer);
    FillGrid(layer);
  });
  on("DeleteEmptyLayer", [this] {
    // After the deletion this pointer may refer to a layer that is gone, and so may FCopyItem.
    // They are only compared by address with the remaining layers, not dereferenced, until found
    // there.
    const TNavoSubdivisionLayer* current = GetSelectedLayer();
    FEdit->Modelling().Layer_DeleteEmpty(false);
    const auto& layers = FNavoShip->Surface().Layers();
    const auto there = [&](const TNavoSubdivisionLayer* L) {
      return std::any_of(layers.begin(), layers.end(), [&](const auto& Own) { return Own.get() == L; });
    };
    if (!there(FCopyItem)) FCopyItem = nullptr;
    FillGrid(there(current) ? current : nullptr);
  });
  on("MoveUp", [this] {
    if (TNavoSubdivisionLayer* layer = GetSelectedLayer()) {
      layer->MoveUp();
      FNavoShip->SetFileChanged(true);
      // Passing the layer makes the selection follow it to its new row; otherwise the row number
      // would stay and select its neighbour.
      FillGrid(layer);
      FNavoShip->Redraw();
    }
  });
  on("MoveDown", [this] {
    if (TNavoSubdivisionLayer* layer = GetSelectedLayer()) {
      layer->MoveDown();
      FNavoShip->SetFileChanged(true);
      FillGrid(layer);
      FNavoShip->Redraw();
    }
  });
  on("SortLayers", [this] {
    // Fetched before sorting, since the same row may hold another layer afterwards.
    TNavoSubdivisionLayer* layer = GetSelectedLayer();
    if (FEdit->Modelling().Layer_Sort()) {
      FNavoShip->SetFileChanged(true);
      FillGrid(layer);
    }
  });
  on("LayerReport", [this] { FEdit->Modelling().Layer_Report(); });
  on("ShowhydrostaticLayers", [this] { SetVisibilities(0); });
  on("ShowAll", [this] { SetVisibilities(1); });
  on("InvertLayerVisibility", [this] { SetVisibilities(2); });
  resize(760, 320);
}

QAction* TNavoLayerPropertiesDialog::Action(const std::string& Name) const { return FindNamedAction(*this, Name); }

// Row 0 is the header, so row 1 is layer 0: with three layers, rows 1 to 3 give layers 0 to 2 and
// row 4 gives null. It also gives null before Execute has set a ship, which lets the grid ask for
// cells that early.
TNavoSubdivisionLayer* TNavoLayerPropertiesDialog::LayerOfRow(int32_t Row) const {
  if (FNavoShip == nullptr || Row < 1 || Row > FNavoShip->Surface().NumberOfLayers()) return nullptr;
  return FNavoShip->Surface().GetLayer(Row - 1);
}

TNavoSubdivisionLayer* TNavoLayerPropertiesDialog::GetSelectedLayer() const { return LayerOfRow(Grid->Row()); }

// Fits the row count to the layers and selects Current's row. If Current is null or not among the
// layers, the selected row number is kept, but limited to the rows left: row 4 becomes row 3 when
// three layers remain.
void TNavoLayerPropertiesDialog::FillGrid(const TNavoSubdivisionLayer* Current) {
  const TNavoSubdivisionSurface& surface = FNavoShip->Surface();
  Grid->SetRowCount(surface.NumberOfLayers() + 1);
  // The inner max keeps the upper bound from falling below 1 without layers, as std::clamp needs
  // ordered bounds.
  int32_t row = std::clamp(Grid->Row(), 1, std::max(1, surface.NumberOfLayers()));
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i)
    if (surface.GetLayer(i) == Current) row = i + 1;
  if (surface.NumberOfLayers() > 0) Grid->FocusCell(std::clamp(Grid->Col(), 0, lcCount - 1), row);
  Grid->viewport()->update();
  UpdatePanel();
}

// A layer with nothing on it changes nothing in the drawing, so the redraw is saved.
void TNavoLayerPropertiesDialog::RedrawFor(const TNavoSubdivisionLayer& Layer) {
  if (Layer.Count() > 0) FNavoShip->Redraw();
}

// Takes over the text typed into a cell. Text that can't be read as a number, a value its rule
// refuses and a value equal to the present one all return early, leaving both the layer and the
// file's changed mark alone.
void TNavoLayerPropertiesDialog::SetCell(int32_t Col, TNavoSubdivisionLayer& Layer, const std::string& Text) {
  TNavoShip& ship = *FNavoShip;
  if (Col == lcName) {
    if (Text == Layer.Name()) return;
    Layer.SetName(Text);
    ship.SetFileChanged(true);
  } else if (Col == lcTransparency) {
    int32_t value = 0;
    if (!EnteredInteger(Text, value)) return;
    // The entry is limited before it is reversed, so the result fits in a byte: 55 gives an alpha
    // of 200, and 300 counts as 255 and gives 0.
    const auto alpha = static_cast<uint8_t>(255 - std::clamp(value, 0, 255));
    if (alpha == Layer.AlphaBlend) return;
    Layer.AlphaBlend = alpha;
    ship.SetFileChanged(true);
    RedrawFor(Layer);
  } else if (Col == lcDensity || Col == lcThickness) {
    float value = 0.0f;
    if (!EnteredFloat(Text, value)) return;
    // A negative density has no meaning; a negative thickness is taken as its size.
    if (Col == lcDensity && value < 0.0f) {
      ShowErrorDialog(GetUserString(222));
      return;
    }
    value = std::fabs(value);
    // Checked after the sign is dropped, so the rule judges the value that will be stored: a
    // thickness of −0.01 is tested as 0.01.
    if (!AcceptedByRule(Col == lcDensity ? kLayerMaterialDensityRule : kLayerThicknessRule, value)) return;
    float& field = Col == lcDensity ? Layer.MaterialDensity : Layer.Thickness;
    if (value == field) return;
    field = value;
    // The thickness affects the hydrostatics only when the project compensates with the actual
    // shell thickness. A density never gets here; it only needs the panel refreshed.
    if (Col == lcThickness && ship.ProjectSettings().FShellThicknessCompensation == fhActualThickness) {
      ship.UpdateHydrostatics();
      ship.Redraw();
    }
    ship.SetFileChanged(true);
    UpdatePanel();
  }
}

// Handles the colour button and the check boxes. A case that ends in break reaches the shared
// steps below, which mark the file changed and redraw; a case that returns has changed nothing.
void TNavoLayerPropertiesDialog::PressButton(int32_t Col, TNavoSubdivisionLayer& Layer) {
  TNavoShip& ship = *FNavoShip;
  switch (Col) {
    case lcVisible: Layer.SetVisible(!Layer.Visible()); break;
    case lcDevelopable: Layer.SetDevelopable(!Layer.Developable()); break;
    case lcColor: {
      const std::optional<TColor> color = TNavoColorDialog::ColorChooser()(this, Layer.Color());
      // No colour chosen, or the same one again, counts as no change.
      if (!color || *color == Layer.Color()) return;
      Layer.SetColor(*color);
      break;
    }
    case lcSymmetric:
      if (Layer.UseInHydrostatics() && !Layer.IsolatedLayer()) return;
      Layer.SetSymmetric(!Layer.Symmetric());
      break;
    case lcHydrostatics: Layer.SetUseInHydrostatics(!Layer.UseInHydrostatics()); break;
    case lcIntersections: Layer.SetUseForIntersections(!Layer.UseForIntersections()); break;
    case lcLoadcases:
      Layer.SetShowInLoadCase(!Layer.ShowInLoadCase());
      if (Layer.Count() > 0) LayOutArrangementsAnew(ship);
      break;
    case lcLinesplan: Layer.SetShowInLinesplan(!Layer.ShowInLinesplan()); break;
    default: return;
  }
  ship.SetFileChanged(true);
  // These three flags affect what is computed from the hull, so the ship is marked as not built.
  // This comes before RedrawFor, so that the redraw meets the ship already marked.
  if ((Col == lcSymmetric || Col == lcHydrostatics || Col == lcIntersections) && Layer.Count() > 0) ship.SetBuild(false);
  RedrawFor(Layer);
  // The whole grid is repainted, not just the pressed cell, because switching the hydrostatics
  // flag also decides whether the symmetric box is greyed.
  Grid->viewport()->update();
  UpdatePanel();
}

// Removes the layer behind a grid row and makes sure another one is active.
void TNavoLayerPropertiesDialog::DeleteRow(TNavoSubdivisionLayer& Layer) {
  TNavoShip& ship = *FNavoShip;
  TNavoSubdivisionSurface& surface = ship.Surface();
  if (surface.NumberOfLayers() <= 1) return;
  if (FCopyItem == &Layer) FCopyItem = nullptr;
  // Asked before the deletion, because Layer must not be used once DeleteLayer has succeeded.
  const bool active = surface.ActiveLayer() == &Layer;
  if (!ship.DeleteLayer(Layer)) return;
  // If the active layer was deleted, the last remaining one takes over. The test for more than one
  // layer above guarantees that there is one.
  if (active || surface.ActiveLayer() == nullptr) surface.SetActiveLayer(surface.GetLayer(surface.NumberOfLayers() - 1));
  Fire(ship.OnUpdateGeometryInfo, this);
  ship.Redraw();
  // The grid takes the row out itself and then refills (OnAfterDeleteEvent).
}

// Kind 0 shows just the layers used in the hydrostatics, 1 shows all and 2 inverts each. With Kind
// 0, a hidden hydrostatic layer appears and a visible layer outside the hydrostatics disappears.
void TNavoLayerPropertiesDialog::SetVisibilities(int32_t Kind) {
  TNavoSubdivisionSurface& surface = FNavoShip->Surface();
  // The surface's notice is taken off while the layers change, so it doesn't fire for each of
  // them; one redraw at the end covers them all. It is cleared explicitly, since a moved-from
  // handler need not be empty.
  auto notice = std::move(surface.OnChangeLayerData);
  surface.OnChangeLayerData = nullptr;
  // Puts the notice back on every way out, an exception included. It refers to notice, which is
  // declared earlier and so outlives it.
  struct TRestore {
    TNavoSubdivisionSurface& Surface;
    TSubdivisionNotifyEvent& Notice;
    ~TRestore() { Surface.OnChangeLayerData = std::move(Notice); }
  } restore{surface, notice};
  for (int32_t i = 0; i < surface.NumberOfLayers(); ++i) {
    TNavoSubdivisionLayer& layer = *surface.GetLayer(i);
    layer.SetVisible(Kind == 0 ? layer.UseInHydrostatics() : Kind == 1 ? true : !layer.Visible());
  }
  FNavoShip->SetFileChanged(true);
  Grid->viewport()->update();
  FNavoShip->Redraw();
}

void TNavoLayerPropertiesDialog::UpdatePanel() {
  const TNavoSubdivisionLayer* layer = GetSelectedLayer();
  if (layer == nullptr) {
    for (QLabel* value : Values) value->setText("-");
    return;
  }
  // The surface must be built before the layer's area and centre of gravity are taken from it.
  if (!FNavoShip->Surface().Build()) FNavoShip->Surface().Rebuild();
  const TLayerProperties p =
      layer->SurfaceProperties(SmallLengthInLengths(FNavoShip->ProjectSettings().ProjectUnits()));
  const long double numbers[5] = {p.SurfaceArea, p.Weight, p.SurfaceCenterOfGravity.X, p.SurfaceCenterOfGravity.Y,
                                  p.SurfaceCenterOfGravity.Z};
  // The area and the weight get decimals to suit their size; the three coordinates are shown with
  // 3.
  for (int32_t i = 0; i < 5; ++i)
    Values[i]->setText(QString::fromStdString(LayerNumber(i < 2 ? DecimalsForValue(numbers[i]) : 3, numbers[i])));
}

// Enables the actions that would have an effect on the present layers and selection, then
// refreshes the panel. Grid events can come before Execute has set a ship, hence the first test.
void TNavoLayerPropertiesDialog::UpdateActions() {
  if (FNavoShip == nullptr) return;
  const TNavoSubdivisionSurface& surface = FNavoShip->Surface();
  const int32_t count = surface.NumberOfLayers();
  int32_t empty = 0, hidden = 0, apart = 0;
  for (int32_t i = 0; i < count; ++i) {
    const TNavoSubdivisionLayer& layer = *surface.GetLayer(i);
    empty += layer.Count() == 0 ? 1 : 0;
    hidden += layer.Visible() ? 0 : 1;
    // Counts the layers whose visibility differs from their hydrostatic use. At zero, showing the
    // hydrostatic layers would change nothing.
    apart += layer.Visible() != layer.UseInHydrostatics() ? 1 : 0;
  }
  const int32_t index = Grid->Row() - 1;
  const bool selected = GetSelectedLayer() != nullptr;
  // Needs at least one layer that isn't empty: with 2 of 5 empty the action is enabled, with 5 of
  // 5 it is not.
  Action("DeleteEmptyLayer")->setEnabled(empty > 0 && empty < count);
  Action("MoveUp")->setEnabled(count > 1 && selected && index > 0);
  Action("MoveDown")->setEnabled(count > 1 && selected && index < count - 1);
  Action("SortLayers")->setEnabled(count > 1);
  Action("LayerReport")->setEnabled(count > 1);
  Action("ShowhydrostaticLayers")->setEnabled(apart > 0);
  Action("ShowAll")->setEnabled(hidden > 0);
  UpdatePanel();
}

// The copied layer is forgotten first, as it may belong to a ship shown earlier. The pointers must
// be set before FillGrid, which uses the ship unchecked. Edits reach the layers while the dialog
// is open, so the result only tells how it was closed; a false one takes nothing back.
bool TNavoLayerPropertiesDialog::Execute(TNavoShip& Ship, TNavoEdit& Edit) {
  FNavoShip = &Ship;
  FEdit = &Edit;
  FCopyItem = nullptr;
  FillGrid(Ship.Surface().ActiveLayer());
  UpdateActions();
  return ShowModal() == mrOk;
}

}  // namespace navo
