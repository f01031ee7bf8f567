// What the surface's collaborators (its drawing, its files, its positions after a move)
// have in common: the surface they work for, fixed for their life. Each is a member of
// its surface, made with it and never copied.
#pragma once

namespace navo {

class TNavoSubdivisionSurface;

class TNavoSubdivisionSurfacePart {
 public:
  explicit TNavoSubdivisionSurfacePart(TNavoSubdivisionSurface& Surface) : FSurface(Surface) {}
  TNavoSubdivisionSurfacePart(const TNavoSubdivisionSurfacePart&) = delete;
  TNavoSubdivisionSurfacePart& operator=(const TNavoSubdivisionSurfacePart&) = delete;

 protected:
  ~TNavoSubdivisionSurfacePart() = default;
  TNavoSubdivisionSurface& FSurface;
};

}  // namespace navo
