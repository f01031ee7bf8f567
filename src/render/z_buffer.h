// The depth buffer of the shaded views: one normalised depth per pixel, larger is
// nearer; every value starts at -1 each paint.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/value_types.h"

namespace navo {

class TNavoViewport;

// A drawn fragment must be nearer than the stored depth by more than this.
inline constexpr float kDepthTolerance = 1e-4f;

class TNavoZBuffer {
 public:
  explicit TNavoZBuffer(const TNavoViewport* Viewport = nullptr) : FViewport(Viewport) {}

  // Takes the size of the picture and the raw depth range of the model box, and sets
  // every value to -1. An empty range is widened by 1e-5 on both sides.
  void Initialize(int32_t Width, int32_t Height, float ZNear, float ZFar);
  // Raw depth to 0 (far end of the box) .. 1 (near end).
  float Normalised(float RawDepth) const { return (RawDepth - FZFar) / (FZNear - FZFar); }

  // Whether the model point, lifted slightly toward the eye, lies in the picture and in
  // front of what has been drawn there.
  bool PointVisible(const T3DCoordinate& P) const;

  float* Row(int32_t Y) { return FBuffer.data() + static_cast<std::size_t>(Y) * FWidth; }
  const float* Row(int32_t Y) const { return FBuffer.data() + static_cast<std::size_t>(Y) * FWidth; }
  float Value(int32_t X, int32_t Y) const { return Row(Y)[X]; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  float ZNear() const { return FZNear; }
  float ZFar() const { return FZFar; }

 private:
  const TNavoViewport* FViewport;
  std::vector<float> FBuffer;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  float FZNear = 1.0f;
  float FZFar = 0.0f;
};

}  // namespace navo
