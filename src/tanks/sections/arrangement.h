// A 2D arrangement drawing of the ship: a list of views (body plan sections, profiles,
// plans) laid out side by side on one drawing plane, with an optional legend of weight
// groups. It lays the views out, finds the view and the tank under a point, and keeps
// its settings and views in the model file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

class TNavoDXFObject;
class TNavoFieldTransfer;
class TNavoModelOwner;
class TNavoTextOptimizer;
class TNavoViewport;
class TNavoWeightGroup;

enum TNavoArrangementLayoutType : uint8_t { ltDefault, ltHorizontal, ltVertical };

// The type size of the windows' own text: a drawing's label that would come out smaller
// cannot be read and is not written; a closer view shows it.
inline constexpr int32_t kSmallestLabelPoints = 8;

using TOnRequestExtentsEvent = std::function<void(void* Sender, T3DCoordinate& Min, T3DCoordinate& Max)>;

class TNavo2DArrangement {
 public:
  // Owner may be null: no hull, no tanks, no notices (a block read on its own).
  explicit TNavo2DArrangement(TNavoModelOwner* Owner = nullptr);
  virtual ~TNavo2DArrangement();
  TNavo2DArrangement(const TNavo2DArrangement&) = delete;
  TNavo2DArrangement& operator=(const TNavo2DArrangement&) = delete;

  TNavoModelOwner* Owner() const { return FOwner; }
  void SetOwner(TNavoModelOwner* Value) { FOwner = Value; }
  // Frees the views; settings back to their defaults.
  virtual void Clear();

  int32_t NumberOfViews() const { return static_cast<int32_t>(FViews.size()); }
  TNavo2DArrangementView* GetView(int32_t Index) const;
  void AddView(std::unique_ptr<TNavo2DArrangementView> View);
  // A new view of the arrangement's own kind, appended.
  TNavo2DArrangementView* NewView(TNavoViewType ViewType = fvProfile);
  // A new view of the arrangement's own kind, not listed.
  virtual std::unique_ptr<TNavo2DArrangementView> CreateView(TNavoViewType ViewType);
  // Frees View when it is one of the arrangement's.
  void DeleteView(TNavo2DArrangementView* View);
  // The views of ViewType in the order SortViews gives.
  std::vector<TNavo2DArrangementView*> AssembleViews(TNavoViewType ViewType) const;
  // Views without their plane first; body plans by ascending distance, profiles and
  // plans by descending distance.
  static void SortViews(std::vector<TNavo2DArrangementView*>& List);

  bool Initialized() const { return FInitialized; }
  // False drops every view's hull lines and tank sections.
  void SetInitialized(bool Value);
  // Lays the views out: profiles in a column, plans below or beside them, sections (and
  // the legend) in a grid.
  void Initialize();
  // The drawing-plane box of all views and the legend; seeds ±1e6 when empty.
  virtual void Extents(T3DCoordinate& Min, T3DCoordinate& Max);
  // The drawing-plane box a picture of Viewport's present size shows: the extents, and
  // in an arrangement that writes labels, room for them too.
  virtual void PictureExtents(TNavoViewport& Viewport, T3DCoordinate& Min, T3DCoordinate& Max) { Extents(Min, Max); }
  // Project beam × 0.075.
  float Margin() const;
  float Gap() const;
  // The view whose screen box holds Pt; with FindClosest the nearest one otherwise.
  TNavo2DArrangementView* FindView(const TPoint& Pt, TNavoViewportInterface& Viewport, bool FindClosest) const;
  // The tank whose section holds the screen point (X, Y), the smallest one when nested;
  // View is its view. Both null when there is none. A point on a section's outline is in
  // it but on the right, top and bottom sides of its screen box, as the kernel's polygon
  // test counts it.
  void MouseDown(TNavoViewportInterface& Viewport, int32_t X, int32_t Y, TNavo2DArrangementView*& View,
                 TNavoTank*& Item);
  // The active tanks of the owner's tank list.
  std::vector<TNavoTank*> ActiveTanks() const;
  std::vector<TNavoTank*> AllTanks() const;

  bool ShowHull() const { return FShowHull; }
  void SetShowHull(bool Value);
  bool ShowGrayscale() const { return FShowGrayscale; }
  void SetShowGrayscale(bool Value);
  bool OptimizeText() const { return FOptimizeText; }
  void SetOptimizeText(bool Value);
  bool ShowLegend() const { return FShowLegend; }
  void SetShowLegend(bool Value);
  TNavoArrangementLayoutType LayoutType() const { return FLayoutType; }
  void SetLayoutType(TNavoArrangementLayoutType Value);
  float HeelingAngle() const { return FHeelingAngle; }
  void SetHeelingAngle(float Value) { FHeelingAngle = Value; }
  float TrimAngle() const { return FTrimAngle; }
  void SetTrimAngle(float Value) { FTrimAngle = Value; }
  const T3DCoordinate& LegendMin() const { return FLegendMin; }
  const T3DCoordinate& LegendMax() const { return FLegendMax; }
  // The grey of equal luminance in grayscale mode, else the colour itself.
  TColor SetColor(TColor Color) const;
  void MarkFileChanged() const;

  // Lays out when needed and draws every view, their labels placed together over them.
  virtual void Draw(TNavoViewportInterface& Viewport);
  // The legend of the weight groups shown in it, in the legend's box; in a drawing that
  // places its labels together they keep out of it.
  void DrawLegend(TNavoViewportInterface& Viewport);
  // The legend's frame on the screen as DrawLegend draws it (its font set on Viewport);
  // empty when there is no legend to draw.
  TRect LegendBox(TNavoViewportInterface& Viewport) const;
  // The placer the views of the drawing under way hand their labels to, so that the
  // labels of all views are placed apart and written last, over everything; null outside
  // such a drawing (a view then writes its own labels).
  TNavoTextOptimizer* Labels() const { return FLabels; }
  // The picture size for a drawing of box Min .. Max fitted into Width × Height: one side
  // shrinks to the drawing's aspect.
  static TSize BitmapSize(int32_t Width, int32_t Height, const T3DCoordinate& Min, const T3DCoordinate& Max);
  // The arrangement rendered through a temporary plan viewport, white, zoomed to its
  // extents, at the drawing's aspect within Width × Height.
  TBitmap DrawToBitmap(int32_t Width, int32_t Height);
  // With KeepSize the picture is Width × Height whatever the drawing's aspect; no text
  // is written lower than SmallestTextHeight pixels (0: as the drawing's scale gives).
  TBitmap DrawToBitmap(int32_t Width, int32_t Height, bool KeepSize, int32_t SmallestTextHeight = 0);

  // Every view in list order into Drawing, laid out first when needed.
  void SaveToDXF(TNavoDXFObject& Drawing);
  // The drawing saved in 2D as FileName with the extension ".dxf"; false with Message
  // naming the file when it cannot be written.
  bool SaveToDXF(const std::string& FileName, std::string& Message);

  // The block of the model file; the buffer's version gates the fields. Reading refuses
  // unknown view types and non-finite numbers and then leaves the arrangement cleared.
  virtual void LoadBinary(TNavoFileBuffer& Source);
  virtual void SaveBinary(TNavoFileBuffer& Destination) const;
  // The block's fields, which Save and LoadBinary run: the settings, then each view by
  // its own fields.
  virtual void TransferFields(TNavoFieldTransfer& t);
  // Undo by memory copy around an edit: the block is copied (at the current version)
  // before RunEdit and read back when it returns false or throws. Returns what RunEdit
  // returned.
  bool Edit(const std::function<bool()>& RunEdit);
  // The block through a field transfer of the model file (either direction).
  virtual void Transfer(TNavoFieldTransfer& T);

  TOnRequestExtentsEvent OnRequestExtents;

 protected:
  // Runs DrawViews with one placer for the labels of all views (Labels): after it they
  // are placed off the views' outlines, the legend and one another, and written.
  void DrawPlacingLabels(TNavoViewportInterface& Viewport, const std::function<void()>& DrawViews);

  // What the temporary viewport of DrawToBitmap draws.
  virtual void RedrawViewport(TNavoViewportInterface& Viewport) { Draw(Viewport); }

  // Settings of the block before the views; TankArrangement adds the old dashed-line flag.
  virtual bool TankArrangement() const { return false; }
  virtual void LoadDashedLines(bool) {}
  virtual bool SavedDashedLines() const { return true; }

  TNavoModelOwner* FOwner;
  std::vector<std::unique_ptr<TNavo2DArrangementView>> FViews;
  bool FInitialized = false;
  bool FShowHull = true;
  bool FShowGrayscale = false;
  bool FOptimizeText = true;
  bool FShowLegend = true;
  TNavoArrangementLayoutType FLayoutType = ltDefault;
  float FHeelingAngle = 0.0f;
  float FTrimAngle = 0.0f;
  T3DCoordinate FLegendMin;
  T3DCoordinate FLegendMax;
  bool FBackupProfile = false;
  bool FBackupPlan = false;
  TNavoTextOptimizer* FLabels = nullptr;

 private:
  // The legend's entries in cells of CellWidth × RowHeight, Columns × Rows of them from
  // (Left, Top), their text Height high and Gap apart.
  struct TLegendLayout {
    std::vector<const TNavoWeightGroup*> Entries;
    int32_t Left = 0, Top = 0, Height = 1, Gap = 0, CellWidth = 0, RowHeight = 0, Rows = 1, Columns = 1;
    TRect Box() const { return {Left, Top, Left + Columns * CellWidth + Gap, Top + Rows * RowHeight + Gap}; }
  };
  // With the legend's font set on Viewport; no entries when nothing is to be shown.
  TLegendLayout LegendLayout(TNavoViewportInterface& Viewport) const;
};

}  // namespace navo
