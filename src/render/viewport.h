// The viewport: the view into which every geometric object of the suite draws itself.
// It owns a camera, an off-screen drawing bitmap and the software renderer's state
// (Z-buffer, alpha buffer, lights), and knows nothing of the model: it asks its owner
// for the model box (OnRequestExtents) and to draw (OnRedraw).
//
// The viewport is Qt-free. A panel widget shows its drawing bitmap and hands it the
// client size and repaint requests; without a panel it renders at a given size (tests,
// benchmarks, pictures). Every paint draws through the off-screen bitmap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"
#include "geometry/viewport_interface.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/input_fields.h"
#include "platform/input_types.h"
#include "platform/panel.h"
#include "platform/printing.h"
#include "platform/scroll_bar.h"
#include "render/alpha_buffer.h"
#include "render/background_image.h"
#include "render/camera.h"
#include "render/environment_map.h"
#include "render/picture_file.h"
#include "render/pixel_rows.h"
#include "render/rasteriser.h"
#include "render/render_types.h"
#include "render/z_buffer.h"

namespace navo {

class TNavoFieldTransfer;

// The denominator N of the print scale 1:N, Answer preset to the one proposed; false when
// the user cancels. The window that prints asks it; the renderer never asks itself.
using TNavoPrintScaleQuestion = std::function<bool(std::string& Answer)>;

class TNavoViewport : public TNavoViewportInterface, public TPanelClient {
 public:
  using TMouseEvent = std::function<void(TNavoViewport& Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                         int32_t Y)>;
  using TMouseMoveEvent = std::function<void(TNavoViewport& Sender, TShiftState Shift, int32_t X, int32_t Y)>;
  using TKeyEvent = std::function<void(TNavoViewport& Sender, uint16_t Key, TShiftState Shift)>;
  using TSelectWindowEvent = std::function<void(TNavoViewport& Sender, TPoint Start, TPoint End)>;
  using TAllowEvent = std::function<void(TNavoViewport& Sender, bool& Allow)>;
  using TCursorCoordinatesEvent = std::function<void(TNavoViewport& Sender, TPoint Pixel, T2DCoordinate& Value,
                                                     bool& Show)>;
  using TNotifyEvent = std::function<void(TNavoViewport& Sender)>;
  using TOnRequestExtentsEvent = std::function<void(TNavoViewport& Sender, T3DCoordinate& Min, T3DCoordinate& Max)>;
  using TOnRequestValues = std::function<void(TNavoViewport& Sender, TFloatArray& Values, int32_t& NValues)>;

  TNavoViewport();
  ~TNavoViewport() override;
  TNavoViewport(const TNavoViewport&) = delete;
  TNavoViewport& operator=(const TNavoViewport&) = delete;

  // ---- Events (all optional) ----
  TNotifyEvent OnRedraw;
  TOnRequestExtentsEvent OnRequestExtents;
  TNotifyEvent OnRequestBackgroundImage;
  TNotifyEvent OnChangeViewType;
  TNotifyEvent OnChangeBackground;
  TOnRequestValues OnRequestXAxisValues, OnRequestYAxisValues, OnRequestZAxisValues;
  // Bound by the panel that shows the viewport: asks for a repaint.
  std::function<void()> OnInvalidate;
  // Mouse and keys passed on to the owner (viewport_input.cpp).
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyUp;
  TSelectWindowEvent OnSelectWindowEvent;
  TAllowEvent OnAllowPanOrZoomRequest;
  TCursorCoordinatesEvent OnRequestCursorCoordinates;
  std::function<void(TNavoViewport& Sender, int32_t X, int32_t Y)> OnDblClick;
  TNotifyEvent OnMouseEnter, OnMouseLeave;
  // Bound by the panel: asks for the keyboard focus.
  std::function<void()> OnFocusRequest;
  // Bound by the window that shows the viewport, which asks its user (the viewport never
  // does): a click in emSetScale asks OnAskBackgroundScale for the model coordinates of
  // the clicked picture pixel (one value per prompt, preset; false when cancelled), and an
  // answer that cannot serve is told through OnBackgroundScaleRefused. Unbound, the click
  // counts as cancelled.
  TInputFieldsDialog OnAskBackgroundScale;
  std::function<void(const std::string& Text)> OnBackgroundScaleRefused;

  // ---- The panel ----
  // The client size; the panel's resize handling calls it, a viewport without a panel
  // is given the size it renders at. Refits the camera to Min3D .. Max3D.
  void SetClientSize(int32_t Width, int32_t Height);
  int32_t Width() const override { return FClientWidth; }
  int32_t Height() const override { return FClientHeight; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }

  // The panel's side: its size, the picture it shows, its repaint request (which
  // becomes OnInvalidate).
  void PanelResized(int32_t Width, int32_t Height) override { SetClientSize(Width, Height); }
  // The picture with the band and the coordinates box over it; the model is drawn again
  // only when the picture is stale.
  const TBitmap& PanelPaint() override;
  void SetRepaintRequest(std::function<void()> Request) override { OnInvalidate = std::move(Request); }
  void SetFocusRequest(std::function<void()> Request) override { OnFocusRequest = std::move(Request); }

  // ---- Mouse and keys (viewport_input.cpp) ----
  // A left drag zooms to the dragged band (Ctrl+left drag: a selection band for the
  // owner), a right drag pans, a middle drag turns a perspective view; the wheel zooms;
  // Ctrl+A, Ctrl+I and Ctrl+O zoom to extents, in and out.
  void PanelMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void PanelMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void PanelMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // HasFocus: the panel has the keyboard focus. True when the wheel zoomed.
  bool PanelMouseWheel(TShiftState Shift, int32_t WheelDelta, int32_t X, int32_t Y, bool HasFocus) override;
  void PanelKeyPress(char Key) override;
  void PanelKeyUp(uint16_t Key, TShiftState Shift) override;
  void PanelDoubleClick(int32_t X, int32_t Y) override;
  void PanelMouseEnter() override;
  void PanelMouseLeave() override;
  TNavoSelectState SelectState() const { return FSelectState; }
  TPoint SelectStart() const { return FSelectStart; }
  TPoint SelectEnd() const { return FSelectEnd; }
  // The orthogonal views show the model coordinates under the cursor in a box at the top
  // right; its text ("" when hidden).
  bool ShowCoordinates() const { return FShowCoordinates; }
  void SetShowCoordinates(bool Value) { FShowCoordinates = Value; }
  const std::string& CursorCoordinatesText() const { return FCoordinatesText; }
  // The band drawn over the picture while zooming or selecting (empty when none), and
  // its colour.
  TRect BandRect() const { return FBandVisible ? FBandRect : TRect{}; }
  TColor BandColor() const;
  // The background picture's mouse modes: emSetOrigin drags the picture, emSetScale asks
  // for the model coordinates of the clicked picture pixel and scales the picture to
  // them, emSetTransparentColor takes the clicked picture pixel's colour as transparent.
  // A completed left click (a drag for the origin) or the right button ends a mode.
  TNavoViewportBackgroundMode BackgroundMode() const { return FBackgroundMode; }
  void SetBackgroundMode(TNavoViewportBackgroundMode Value);
  // The cursor the view asks for: kCursorDefault or one of the gesture cursors.
  int32_t PanelCursor() const override { return FCursorShape; }
  // The cursor a handler of the mouse events asks for (kCursorDefault ..); the panel
  // shows it once the event is handled, until a button goes up or the mouse leaves.
  void SetCursorShape(int32_t Shape) { FCursorShape = Shape; }
  // The largest zoom the view allows.
  float MaxZoom() const { return FCamera.MaxZoom(); }

  // ---- Camera and view ----
  float Angle() const { return FCamera.FAngle; }
  void SetAngle(float Value);
  float Elevation() const { return FCamera.FElevation; }
  void SetElevation(float Value);
  TNavoCameraType CameraType() const { return FCamera.FCameraType; }
  void SetCameraType(TNavoCameraType Value);
  float FieldOfView() const { return FCamera.FFieldOfView; }
  // The bars beside the view that show and set the camera's angle (horizontal) and
  // elevation (vertical), -180 .. 180 degrees, shown only in perspective. Not owned:
  // whoever binds a bar unbinds it (null) before the bar goes.
  void SetHorScrollbar(TScrollBar* Bar);
  void SetVertScrollbar(TScrollBar* Bar);
  TScrollBar* HorScrollbar() const { return FHorScrollbar; }
  TScrollBar* VertScrollbar() const { return FVertScrollbar; }
  TNavoViewType ViewType() const override { return FCamera.FViewType; }
  void SetViewType(TNavoViewType Value);
  TNavoViewportMode ViewportMode() const override { return FViewportMode; }
  void SetViewportMode(TNavoViewportMode Value);
  bool Shaded() const { return FViewportMode != vmWireFrame; }
  float Zoom() const override { return FCamera.FZoom; }
  // Zero, negative and non-finite zooms are refused.
  void SetZoom(float Value);
  bool Zoomed() const { return FCamera.FZoom < 0.9999f || FCamera.FZoom > 1.0001f; }
  TPoint Pan() const { return FCamera.FPan; }
  void SetPan(const TPoint& Value);
  float Margin() const { return FCamera.FMargin; }
  void SetMargin(float Value);
  float Scale() const { return FCamera.FScale; }
  float Distance() const { return FCamera.FDistance; }
  TPoint Screencenter() const { return FCamera.FScreencenter; }
  T3DCoordinate MidPoint() const { return FCamera.FMidPoint; }
  T3DCoordinate Min3D() const override { return FCamera.FMin3D; }
  T3DCoordinate Max3D() const override { return FCamera.FMax3D; }
  T3DCoordinate CameraLocation() const override { return FCamera.FCameraLocation; }
  const TNavoCamera& Camera() const { return FCamera; }

  bool ShowAxis() const { return FShowAxis; }
  void SetShowAxis(bool Value);
  bool ShowAxisText() const { return FShowAxisText; }
  void SetShowAxisText(bool Value);
  TNavoCoordinateaxis AxisType() const { return FAxisType; }
  void SetAxisType(TNavoCoordinateaxis Value) { FAxisType = Value; }
  TFont& AxisFont() { return FAxisFont; }
  TNavoViewportWallpaperMode WallpaperMode() const { return FWallPaperMode; }
  // Leaving wmWallpaper releases the wallpaper picture.
  void SetWallpaperMode(TNavoViewportWallpaperMode Value);
  // A copy of Picture becomes the wallpaper, stretched to the view (wmWallpaper; an empty
  // picture removes it and the mode becomes wmGradient). Decoding a JPEG file into a
  // bitmap is the platform's business.
  void SetWallpaper(const TBitmap& Picture);
  const TBitmap& Wallpaper() const { return FWallPaper; }
  bool DoubleBuffer() const { return FDoubleBuffer; }
  void SetDoubleBuffer(bool Value) { FDoubleBuffer = Value; }

  // Fits the camera to a model box (widened by Margin) and repaints.
  void InitializeViewport(const T3DCoordinate& Min, const T3DCoordinate& Max);
  void ZoomExtents();
  void ZoomIn();
  void ZoomOut();

  // ---- Projection ----
  T3DCoordinate RotatedPoint(const T3DCoordinate& P) override { return FCamera.RotatedPoint(P); }
  T3DCoordinate RotatedNormal(const T3DCoordinate& P) override { return FCamera.RotatedNormal(P); }
  T3DCoordinate RotatedPointBack(const T3DCoordinate& P) override { return FCamera.RotatedPointBack(P); }
  TPoint Project(const T3DCoordinate& P) override { return FCamera.Project(P); }
  T3DCoordinate ProjectBack(const TPoint& P, const T3DCoordinate& Input) const { return FCamera.ProjectBack(P, Input); }
  T2DCoordinate ProjectBackTo2D(const TPoint& P) const { return FCamera.ProjectBackTo2D(P); }
  // Pixel, normalised depth and turned point; the second form lifts the depth toward the
  // eye by Scale - 1 of the box depth, the third by 0.002 per step of a depth offset
  // (limited to -128 .. 127), wherever the model lies.
  TShadePoint ProjectToZBuffer(const T3DCoordinate& P) override;
  TShadePoint ProjectToZBufferScaled(float Scale, const T3DCoordinate& P) const;
  TShadePoint ProjectToZBufferWithOffset(int32_t Offset, const T3DCoordinate& P) const;

  // ---- Canvas, pens and fonts ----
  // The printer's page while printing a wireframe view, else the drawing bitmap's.
  TCanvas& DrawingCanvas() override { return Printing() ? *FPrinterCanvas : *FDrawingCanvas; }
  const TBitmap& DrawingBuffer() const { return FDrawingBuffer; }
  int32_t DestinationWidth() const { return FDestinationWidth; }
  int32_t DestinationHeight() const { return FDestinationHeight; }
  void SetRealFontHeight(float Height, int32_t MinSize, int32_t MaxSize) override;
  // The least height in pixels SetRealFontHeight gives a text, whatever its size in the
  // model: a picture shrunk onto a report's page sets it so that its texts can be read
  // there. 0, the default, keeps the sizes the model gives.
  int32_t SmallestTextHeight() const { return FSmallestTextHeight; }
  void SetSmallestTextHeight(int32_t Pixels) { FSmallestTextHeight = Pixels > 0 ? Pixels : 0; }
  // A font name that differs only in letter case counts as the same font.
  void SetFontName(const std::string& Value) override;
  bool Printing() const override { return FPrinting && FPrinterCanvas; }
  int32_t PrintResolution() const override { return FPrintResolution; }
  float PrintScaleFactor() const override { return FPrintScaleFactor; }

  // ---- Paint ----
  // Renders the whole picture into the drawing bitmap at the client size.
  void Paint();
  // Renders at Width x Height without a panel: the client size becomes that size and
  // the camera is refitted to Min3D .. Max3D first.
  const TBitmap& RenderToBitmap(int32_t Width, int32_t Height);

  // The reference picture drawn behind the model in its own view.
  TNavoBackgroundImage& BackgroundImage() { return FBackgroundImage; }
  const TNavoBackgroundImage& BackgroundImage() const { return FBackgroundImage; }

  // ---- Export ----
  // The view drawn into a bitmap of about CanvasWidth x CanvasHeight pixels, fitted to
  // the model: the bitmap takes the model's aspect (one side shrinks; a model flat in
  // the view keeps the requested size), with AutoRotate also its orientation. A view with
  // a window keeps the window's zoom and the model point at its centre. Sizes
  // outside 1 .. kMaxExportSide give an empty bitmap. The view, its destination and its
  // colour are as before afterwards, also when drawing fails.
  TBitmap ExtractBitmap(int32_t CanvasWidth, int32_t CanvasHeight, bool AutoRotate, bool WhiteBackground);
  // Saves ExtractBitmap(Width, Height) as a BMP file named Filename with the extension
  // ".bmp", written atomically; an existing file of that name is replaced only when
  // MayReplace (the caller's question to the user) agrees. False with Message when it could
  // not be made or written (Message empty when declined).
  bool SaveAsBitmap(const std::string& Filename, int32_t Width, int32_t Height, const TNavoReplaceQuestion& MayReplace,
                    std::string& Message);
  // The same as a JPEG file with the extension ".jpg" at Quality (1 .. 100).
  bool SaveAsJpeg(const std::string& Filename, int32_t Width, int32_t Height, int32_t Quality,
                  const TNavoReplaceQuestion& MayReplace, std::string& Message);

  // Prints the view on Printer, MetresPerUnit metres to a model unit (1 for metres,
  // kFootInMetres for feet). Shaded views print as one bitmap filling the page; wireframe views
  // as lines at 1:N, where the view fits the page at 1:n and N is AskPrintScale's answer
  // (preset trunc(n) + 1) when the caller gives that question, else n. False with Message
  // (empty when the user cancelled) when nothing was printed; a scale that is not a number
  // above 0, or one so small that the drawing would not fit the page coordinates, is refused.
  bool Print(TPrinter& Printer, double MetresPerUnit, const TNavoPrintScaleQuestion& AskPrintScale,
             const std::string& Jobname, std::string& Message);

  // ---- Renderer ----
  // The picture polished surfaces reflect in vmEnvironmentMap; a paint in that mode
  // loads "ANGMAP" when it is empty.
  TNavoEnvironmentMap& EnvironmentMap() { return FEnvironmentMap; }
  const TNavoEnvironmentMap& EnvironmentMap() const { return FEnvironmentMap; }
  TNavoZBuffer& ZBuffer() override { return FZBuffer; }
  TNavoViewportZBuffer& DepthBuffer() { return FZBuffer; }
  TNavoAlphaBuffer& AlphaBuffer() { return FAlphaBuffer; }
  TNavoLightsArray& Lights() { return FLights; }
  int32_t NumberOfLights() const { return static_cast<int32_t>(FLights.size()); }
  // Opens the lighting dialog (render/lighting_editor.h); true when it was accepted.
  bool EditLights();
  // Asks the panel for a repaint.
  void Invalidate() { Repaint(); }

  void ShadedColor(const T3DCoordinate& Center, const T3DCoordinate& Normal, uint8_t R, uint8_t G, uint8_t B,
                   uint8_t& ROut, uint8_t& GOut, uint8_t& BOut) override;

  // Depth-tested lines: the first lifted as by the factor 1.002, depth stored at each
  // step's pixel; the second lifted by Offset, depth stored in the whole pen square.
  void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t R,
                         int32_t G, int32_t B) override;
  void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t R,
                         int32_t G, int32_t B, int8_t Offset) override;
  void DrawLineToZBuffer(int32_t Width, const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t R,
                         int32_t G, int32_t B, int32_t Offset);

  // One projected triangle in one colour (the rasteriser).
  void ShadeTriangle(const TShadePoint& Pt1, const TShadePoint& Pt2, const TShadePoint& Pt3, uint8_t R, uint8_t G,
                     uint8_t B, uint8_t Alpha);
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t R,
                     uint8_t G, uint8_t B, int8_t Offset, uint8_t Alpha, bool SkipLighting) override;
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t R,
                     uint8_t G, uint8_t B, int32_t Offset, uint8_t Alpha, bool SkipLighting);
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t Rf,
                     uint8_t Gf, uint8_t Bf, uint8_t Rb, uint8_t Gb, uint8_t Bb, uint8_t Alpha) override;
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, uint8_t R1,
                     uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3, uint8_t G3, uint8_t B3,
                     uint8_t Alpha) override;
  // Developability: corners whose value is 0 within 1e-4 green, others red.
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3, long double C1,
                     long double C2, long double C3) override;
  // Lit per corner with corner normals (model-frame unit directions), opaque.
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                     const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3, uint8_t Rf,
                     uint8_t Gf, uint8_t Bf, uint8_t Rb, uint8_t Gb, uint8_t Bb, uint8_t Alpha);
  void ShadeTriangle(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                     const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3, uint8_t R1,
                     uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3, uint8_t G3, uint8_t B3,
                     uint8_t Alpha);
  void ShadeTriangle_Zebra(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                           const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3, uint8_t R1,
                           uint8_t G1, uint8_t B1, uint8_t R2, uint8_t G2, uint8_t B2, uint8_t R3, uint8_t G3,
                           uint8_t B3, uint8_t Alpha);
  // Textured from the environment map with the reflection at each corner (an empty map
  // shades a lit grey with the corner normals).
  void ShadeTriangle_EnvMap(const T3DCoordinate& P_1, const T3DCoordinate& P_2, const T3DCoordinate& P_3,
                            const T3DCoordinate& N1, const T3DCoordinate& N2, const T3DCoordinate& N3, int8_t Offset,
                            uint8_t Alpha) override;

  // ---- Drawing primitives ----
  void DrawLine(const T3DCoordinate& Point1, const T3DCoordinate& Point2, uint8_t R, uint8_t G, uint8_t B);
  void DrawLine(const TPoint& P1, const TPoint& P2, uint8_t R, uint8_t G, uint8_t B);
  void DrawLine2(const T3DCoordinate& Point1, const T3DCoordinate& Point2, uint8_t R, uint8_t G, uint8_t B);
  void DrawArrow(const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t HeadLength, bool HeadFill);
  void DrawArrow(const TPoint& P1, const TPoint& P2, int32_t HeadLength, bool HeadFill);
  void DrawTriangle(const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3, uint8_t R, uint8_t G, uint8_t B);
  void DrawTriangle(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3, uint8_t R, uint8_t G,
                    uint8_t B, uint8_t A);
  void DrawTransparentPolygon(std::span<const TPoint> Points, uint8_t Alpha);
  void DrawTransparentPolygon(const TRect& Rect, uint8_t Alpha);
  TRect BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max, float& XDim, float& YDim);
  TRect BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max);
  // The selection frame: dash-dot rectangle, the two extents as texts beside it, and
  // with Handles the eight size handles and a rotation handle at AttachPoint turned by
  // Angle degrees.
  void DrawBoundingBox(const TRect& Rect, bool Handles, const T3DCoordinate& AttachPoint, const std::string& XDim,
                       const std::string& YDim, float Angle);
  void DrawAxis();
  void DrawCurvatureLegend(float MinCurvature, float MaxCurvature, TColor FontColor);

  // ---- Settings record ----
  // The fields of TransferSettings; loading takes them over after the read, the view
  // initialised from the box before the pan and zoom are set.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  // What the settings record holds: as the viewport saves it, or as read before the
  // viewport takes it over.
  struct TSettingsRecord {
    T3DCoordinate Min{}, Max{};
    int32_t ViewType = 0;
    float Angle = 0.0f, Elevation = 0.0f;
    int32_t Mode = 0;
    TPoint Pan{};
    float Zoom = 1.0f;
    TNavoLightsArray Lights;
    bool ShowAxis = false;
    int32_t AxisType = caDefault;
  };
  TSettingsRecord SettingsRecord(TNavoFileVersion Version) const;
  // The record's one field list, each number saying what it is.
  static void TransferSettings(TNavoFieldTransfer& t, TSettingsRecord& Record);
  void Repaint();
  // The band or the coordinates box changed: the panel shows the same picture anew.
  void RepaintOverlay();
  void ComposeWindow();
  void UpdateCursorCoordinates(int32_t X, int32_t Y);
  void ZoomWindow();
  // The background modes' part of a press, a move and a release (viewport_background_input.cpp);
  // true when the event was theirs.
  bool BackgroundMouseDown(TMouseButton Button, int32_t X, int32_t Y);
  bool BackgroundMouseMove(TShiftState Shift, int32_t X, int32_t Y);
  bool BackgroundMouseUp();
  // The click's distance from the model origin in picture pixels.
  TPoint BackgroundPixelDistance(int32_t X, int32_t Y);
  void AskBackgroundScale(int32_t X, int32_t Y);
  void PickTransparentColor(int32_t X, int32_t Y);
  void EndBackgroundMode();
  // Detaches the bar in Field, then attaches Bar at Degrees with Change as its handler.
  void BindScrollbar(TScrollBar*& Field, TScrollBar* Bar, float Degrees, void (TNavoViewport::*Change)());
  // The bars take round(angle) and round(elevation); with ShowOrHide also their visibility.
  void UpdateScrollbars(bool ShowOrHide);
  void HorScrollbarChange();
  void VertScrollbarChange();
  void ResizeDrawingBuffer(int32_t Width, int32_t Height);
  void DrawWallpaper();
  // Puts back what a paint for output (a bitmap, a printed page) changes, whatever
  // happens while it draws.
  class TOutputRestore {
   public:
    explicit TOutputRestore(TNavoViewport& V);
    ~TOutputRestore();

   private:
    TNavoViewport& FV;
    TNavoCamera FCamera;
    TColor FColor;
    int32_t FWidth, FHeight;
  };
  bool PrintShaded(TPrinter& Printer, const std::string& Jobname, std::string& Message);
  bool PrintWireframe(TPrinter& Printer, double MetresPerUnit, const TNavoPrintScaleQuestion& AskPrintScale,
                      const std::string& Jobname, std::string& Message);
  TNavoPixelRows PixelRows();
  TNavoRasterTarget RasterTarget();
  // The arrow head's two back corners for a shaft from P1 to P2 (false when P1 = P2).
  bool ArrowHead(const TPoint& P1, const TPoint& P2, int32_t HeadLength, TPoint& A, TPoint& B) const;
  void DrawGrid(int32_t Plane, const T3DCoordinate& Min, const T3DCoordinate& Max, float Level, bool ThroughZBuffer);
  TFloatArray AxisValues(int32_t Axis, float Min, float Max);

  TNavoCamera FCamera;
  TNavoViewportMode FViewportMode = vmWireFrame;
  int32_t FClientWidth = 0;
  int32_t FClientHeight = 0;
  TColor FColor = RGBColor(90, 90, 90);
  TNavoViewportWallpaperMode FWallPaperMode = wmGradient;
  TBitmap FWallPaper;
  TBitmap FWallpaperBuffer;  // the wallpaper stretched to the last picture size
  bool FDoubleBuffer = true;
  TBitmap FDrawingBuffer;
  std::unique_ptr<TCanvas> FDrawingCanvas;
  int32_t FDestinationWidth = 0;
  int32_t FDestinationHeight = 0;
  bool FPrinting = false;
  TCanvas* FPrinterCanvas = nullptr;
  int32_t FPrintResolution = 1;
  int32_t FSmallestTextHeight = 0;
  float FPrintScaleFactor = 1.0f;
  bool FShowAxis = false;
  bool FShowAxisText = false;
  TNavoCoordinateaxis FAxisType = caDefault;
  TFont FAxisFont;
  TNavoViewportZBuffer FZBuffer;
  TNavoAlphaBuffer FAlphaBuffer;
  TNavoLightsArray FLights;
  TScrollBar* FHorScrollbar = nullptr;
  TScrollBar* FVertScrollbar = nullptr;
  // Input state.
  TNavoViewportBackgroundMode FBackgroundMode = emNormal;
  TPoint FBackgroundOrigin;
  int32_t FCursorShape = kCursorDefault;
  TNavoSelectState FSelectState = fsNone;
  TPoint FPreviousPosition, FSelectStart, FSelectEnd;
  bool FMousePressedInWindow = false;
  bool FShowCoordinates = true;
  std::string FCoordinatesText;
  bool FBandVisible = false;
  TRect FBandRect;
  bool FPictureValid = false;
  TBitmap FWindowBuffer;  // the picture with the overlays, as the panel shows it
  TNavoEnvironmentMap FEnvironmentMap{this};
  TNavoBackgroundImage FBackgroundImage{this};
};

}  // namespace navo
