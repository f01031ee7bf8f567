// Collects the text labels of a drawing, moves them so that they do not overlap, and
// draws them on top of everything, each with an optional leader line back to the point
// it describes. Every label keeps the font and brush the canvas had when it was added,
// so labels of different styles can be collected first and drawn together at the end.
//
// Placement is greedy on a grid of 2 × 2 pixel cells over the destination: labels are
// placed in the order they were added, each in the first free spot found by scanning
// grid rows downward from its preferred row, then upward from it. Cells under lines and
// boxes given as obstacles are taken from the start. A spot counts only when the label's
// leader crosses no label placed before it nor a box given as an obstacle, and the label
// covers no leader placed before it; where the first few free spots all fail that, the
// label takes the first free one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoTextGrid;

struct TNavoTextDawDataRecord {
  std::string Text;
  int32_t TextHeight = 0;
  int32_t TextWidth = 0;
  std::string Fontname;
  TFontStyles FontStyle = 0;
  int32_t FontSize = 0;    // points
  int32_t FontHeight = 0;  // pixels, what the text was measured with
  TColor FontColor = clBlack;
  TBrushStyle BrushStyle = bsSolid;
  TColor BrushColor = clWhite;
  TPoint AttachPoint;  // where the caller wanted the text's top-left corner
  TPoint Translation;  // added to AttachPoint when drawn; (0, 0) until placed
  bool DrawLeader = false;
  TPoint LeaderPt;
  bool Placed = false;  // Optimize found the label a place
};

using TNavoTextDawData = std::vector<TNavoTextDawDataRecord>;

class TNavoTextOptimizer {
 public:
  // The capacity grows in steps of this many labels.
  static constexpr int32_t kCapacityStep = 25;

  explicit TNavoTextOptimizer(TCanvas& Canvas);
  virtual ~TNavoTextOptimizer() = default;
  TNavoTextOptimizer(const TNavoTextOptimizer&) = delete;
  TNavoTextOptimizer& operator=(const TNavoTextOptimizer&) = delete;

  // Drops every label; leader margin (0, 0); OptimizeText on.
  void Clear();

  int32_t Capacity() const { return FCapacity; }
  // Room for Value labels (a negative value counts as 0); Count is cut to it.
  void SetCapacity(int32_t Value);
  int32_t Count() const { return FCount; }
  const TNavoTextDawDataRecord& Label(int32_t Index) const { return FData[Index]; }
  TPoint LeaderMargin() const { return FLeaderMargin; }
  bool OptimizeText() const { return FOptimize; }
  void SetOptimizeText(bool Value) { FOptimize = Value; }

  // A label whose preferred top-left corner is (X, Y), measured in the canvas's current
  // font. Dropped when (X, Y) lies outside the canvas's clip rectangle (edges inside) or
  // the same text is already held at the same point.
  virtual void AddText(int32_t X, int32_t Y, TPoint LeaderPt, bool DrawLeader, const std::string& Str);
  void AddText(int32_t X, int32_t Y, const std::string& Str) { AddText(X, Y, TPoint{}, false, Str); }
  // A line drawn under the labels (a graph's curve): Optimize keeps labels off it, as off
  // one another. Its cells are taken before any label is placed.
  void AddObstacle(std::span<const TPoint> Polyline);
  // A box drawn under the labels (a legend): Optimize keeps labels out of all of it.
  void AddObstacle(const TRect& Area);
  // The distance Optimize sets between a point and its label for a destination: a
  // 250th of its width and height, 3 where that is below 2.
  static TPoint LeaderMarginFor(const TRect& DestRect);

  // The leader from a text whose top-left corner is Corner to Point: along the text's
  // bottom edge to its end nearer the point and on to it, the way leaders are drawn; from
  // the top corner nearer the point, just above the text, where that line would run through
  // the text (a point above it within its width). Points[0 .. Count).
  struct TLeaderLine {
    TPoint Points[3];
    int32_t Count = 0;
  };
  static TLeaderLine LeaderLine(TPoint Corner, TSize Text, TPoint Point);

  // Places every label inside DestRect; without OptimizeText labels are only snapped to
  // the grid and kept inside horizontally.
  void Optimize(const TRect& DestRect);
  // Draws every label at AttachPoint + Translation, with its leader.
  void Draw();

 private:
  // Places the labels in Order; returns those left without a clear place.
  std::vector<int32_t> PlaceAll(const std::vector<int32_t>& Order, const TRect& DestRect);
  // The radius of the dot drawn at a leader's point.
  int32_t DotRadius() const;
  static void TakeLine(const std::vector<TPoint>& Line, const TRect& DestRect, TNavoTextGrid& Grid);
  static void TakeArea(const TRect& Area, const TRect& DestRect, TNavoTextGrid& Grid);
  // The cells of the dot drawn at a leader's point.
  static void TakeDot(TPoint Point, int32_t Radius, const TRect& DestRect, TNavoTextGrid& Grid);

  TCanvas& FCanvas;
  TNavoTextDawData FData;  // FCount labels; storage grows geometrically
  int32_t FCapacity = 0;
  int32_t FCount = 0;
  TPoint FLeaderMargin;
  bool FOptimize = true;
  std::unordered_set<std::string> FKeys;  // attach point and text of every label held
  std::vector<std::vector<TPoint>> FObstacles;
  std::vector<TRect> FObstacleAreas;
};

}  // namespace navo
