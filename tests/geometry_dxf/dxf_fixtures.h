// A drawing with every entity kind the writer keeps whole, on two layers, with a block
// and an insertion with an attribute.
#pragma once

#include <memory>

#include "geometry/dxf/dxf_object.h"

namespace navo::test {

// Hands the caller sole ownership of the drawing. The insertion on the second layer is given the
// address of this drawing's own block list, so the drawing has to stay alive and in place while
// that insertion is used.
inline std::unique_ptr<TNavoDXFObject> EveryKind() {
  auto drawing = std::make_unique<TNavoDXFObject>();
  // The base equals the start of the block's line, so that start lands on the insertion point. The
  // line's end is (1, 1, 0) from the base; scaled by 2 and turned 90° it becomes (-2, 2, 0), and
  // inserted at (10, 0, 0) it lies at (8, 2, 0).
  auto block = std::make_unique<TNavoDXFBlock>("MARK", T3DCoordinate{1, 0, 0});
  block->AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{1, 0, 0}, T3DCoordinate{2, 1, 0}));
  drawing->Blocks().push_back(std::move(block));
  TNavoDXFLayer* a = drawing->AddLayer(std::make_unique<TNavoDXFLayer>("A"));
  a->SetColor(DXFPaletteColor(3));
  a->AddEntity(std::make_unique<TNavoDXFPoint>(T3DCoordinate{1, 2, 3}));
  a->AddEntity(std::make_unique<TNavoDXFLine>(T3DCoordinate{0, 0, 0}, T3DCoordinate{1.5f, 2, 3}));
  auto circle = std::make_unique<TNavoDXFCircle>();
  circle->FCentre = {1, 2, 0};
  circle->FRadius = 3;
  circle->SetExtrusion({0, 0, -1});
  a->AddEntity(std::move(circle));
  auto arc = std::make_unique<TNavoDXFArc>();
  arc->FRadius = 1;
  arc->FAngle1 = 30;
  arc->FAngle2 = 60;
  // The fields have to be set before this move, because the local pointer is null afterwards.
  a->AddEntity(std::move(arc));
  a->AddEntity(std::make_unique<TNavoDXFPolyline>(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}, 5, true));
  a->AddEntity(std::make_unique<TNavoDXF3DFace>(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}}, 2, true));
  // Six points fill the 2 by 3 mesh.
  a->AddEntity(std::make_unique<TNavoDXFPolygonMesh>(
      std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 1}, {1, 1, 1}, {2, 1, 1}}, 2, 3, 0, 256));
  TNavoDXFLayer* b = drawing->AddLayer(std::make_unique<TNavoDXFLayer>("B"));
  b->SetColor(DXFPaletteColor(200));
  b->SetOff(true);
  auto text = std::make_unique<TNavoDXFText>();
  text->FTextstr = "Frame 10";
  text->FHeight = 0.5f;
  b->AddEntity(std::move(text));
  std::vector<std::unique_ptr<TNavoDXFAttrib>> attribs;
  attribs.push_back(std::make_unique<TNavoDXFAttrib>());
  attribs.back()->FTagString = "NAME";
  attribs.back()->FTextstr = "Bow";
  attribs.back()->FVisible = true;
  b->AddEntity(std::make_unique<TNavoDXFInsert>(&drawing->Blocks(), T3DCoordinate{0, 0, 1}, T3DCoordinate{10, 0, 0},
                                                T3DCoordinate{2, 2, 1}, 90.0f, 4, std::move(attribs), "MARK"));
  return drawing;
}

}  // namespace navo::test
