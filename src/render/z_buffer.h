// The viewport's depth buffer: normalised depths between the far (0) and near (1) ends
// of the model box, larger is nearer; every value starts at -1 each paint.
#pragma once

#include <cstdint>

#include "platform/value_types.h"
#include "geometry/viewport_interface.h"

namespace navo {

class TNavoViewport;

// A drawn fragment must be nearer than the stored depth by more than this.
inline constexpr float kDepthTolerance = 1e-4f;

class TNavoViewportZBuffer : public TNavoZBuffer {
 public:
  explicit TNavoViewportZBuffer(const TNavoViewport* Viewport = nullptr) : FViewport(Viewport) {}

  // Takes the size of the picture and the raw depth range of the model box, and sets
  // every value to -1. An empty range is widened by 1e-5 on both sides.
  void Initialize(int32_t Width, int32_t Height, float ZNear, float ZFar);
  // Raw depth to 0 (far end of the box) .. 1 (near end).
  float Normalised(float RawDepth) const { return (RawDepth - FZFar) / (FZNear - FZFar); }

  // Whether the model point, lifted slightly toward the eye, lies in the picture and at
  // or in front of what has been drawn there. False without a viewport.
  bool PointVisible(const T3DCoordinate& P) const override;

  float* Row(int32_t Y) { return (*this)[Y]; }
  const float* Row(int32_t Y) const { return (*this)[Y]; }
  float Value(int32_t X, int32_t Y) const { return (*this)[Y][X]; }
  float ZNear() const { return FZNear; }
  float ZFar() const { return FZFar; }

 private:
  const TNavoViewport* FViewport;
  float FZNear = 1.0f;
  float FZFar = 0.0f;
};

}  // namespace navo
