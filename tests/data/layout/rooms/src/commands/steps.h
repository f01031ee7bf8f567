// A root header: what it declares at namespace scope, the root defines.
#pragma once

namespace navo {

class TNavoEdit;

bool AskToSave(TNavoEdit& Edit);
int RootCount();
int CountTanks(const TNavoEdit& Edit,
               bool Empty);
inline int Twice(int Value) { return 2 * Value; }

}  // namespace navo
