// How a surface refines its control net and follows moved control points. Each surface
// owns one value, so that surfaces refined side by side (on worker threads, in tests)
// never see each other's choices. The defaults are the program's: tests change them on
// their own surface to hold one way of working against another.
#pragma once

#include <cstdint>
#include <limits>

namespace navo {

struct TNavoRefinementOptions {
  // Levels are refined in tables where the net allows; off, every level is made as
  // linked elements (the tables are held against that).
  bool RefineInTables = true;
  // The most faces a level refined in tables may have: a refinement that would make more
  // fails as when memory runs out (std::bad_alloc), before it fills any table, so that
  // what such a failure leaves behind can be seen.
  int64_t MostFacesInTables = std::numeric_limits<int64_t>::max();
  // The smoothing walk and the placing of new points in 256-bit registers where the
  // processor has them; off, the scalar walk (the two give the same bits).
  bool WideSmoothing = true;
  // The fewest refined points for which moving many control points goes through
  // stencils: below it a replay of the levels is quick and keeps every bit of a fresh
  // build. 0 sends every net through the stencils.
  int64_t FewestPointsForStencils = 100000;
  // The threads the stencils work on: 0 for one per processor this process may run on,
  // else that many.
  unsigned StencilThreads = 0;
};

}  // namespace navo
