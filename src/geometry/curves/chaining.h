// Chaining of curve pieces: plane sections come out as many short pieces, which these
// routines join end to end into longer curves.
//
// List holds curves that belong to the list's user. A curve joined into another is
// removed from List and released. Curves with fewer than 2 points and closed curves
// (ends less than 1e-5 apart) are never joined. Tolerance is compared with squared end
// distances; Force joins nearest ends whatever their distance. A join that cannot be
// made (ends whose gaps are not numbers) is left out and its text returned for the
// caller to show.
#pragma once

#include <memory>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/notices.h"

namespace navo {

class TNavoSpline;

// How a base curve finds its partner. Both give the same curves: Scan tries every other
// curve and restarts from the first after each join; EndPointIndex looks only at curves
// whose ends lie near the base's ends, through a grid of end points, and revisits only
// curves that a join may have given a partner.
enum class TNavoChainSearch { EndPointIndex, Scan };

// Joins the TNavoSplines of List. The partner of a base is the first curve whose ends
// lie within 1e-5 (squared) of the base's, else the nearest.
TNavoNotices JoinSplines(bool Force, TFasterList& List, float Tolerance,
                 TNavoChainSearch Search = TNavoChainSearch::EndPointIndex);
// The same for splines held by their owner: those joined into others are released and
// leave Splines, the rest stay in their order.
TNavoNotices JoinSplines(bool Force, std::vector<std::unique_ptr<TNavoSpline>>& Splines, float Tolerance);
// Joins the TNavoPolyLines of List. The partner of a base is the nearest curve; of two
// equally near, the shorter.
TNavoNotices JoinPolylines(bool Force, TFasterList& List, float Tolerance,
                   TNavoChainSearch Search = TNavoChainSearch::EndPointIndex);

}  // namespace navo
