// Commands that more than one room runs. They live in the folder's root, beside the room
// base, so that no room reaches into another room for them.
#pragma once

#include <memory>
#include <string>

#include "model/model_types.h"

namespace navo {

class TNavoEdit;
class TNavoIntersection;
class TNavoPlacementCheck;
class TNavoWeightGroup;

// Deselects every point, edge, face, flow line, marker, tank and critical point.
void Selection_Clear(TNavoEdit& Edit);

// "New group" appended to the ship's groups; no undo step (the callers take one).
TNavoWeightGroup* LoadCase_NewWeightGroup(TNavoEdit& Edit);

// A cut of the kind at Distance, kept in its list by position; none for a free plane,
// an offset the list already has, or a plane that cuts nothing.
TNavoIntersection* Intersection_Add(TNavoEdit& Edit, TNavoIntersectionType IntType, float Distance);
// Puts a cut into the list of its type at its sorted place (a free plane is dropped).
TNavoIntersection* Intersection_AddToList(TNavoEdit& Edit, std::unique_ptr<TNavoIntersection> Intersection);

// True, with the refusal shown (after the name of the file an import reads, when given),
// when Check found a result beyond the model space: the operation is then left undone.
bool RefusedPlacement(const TNavoPlacementCheck& Check, const std::string& FileName = {});

}  // namespace navo
