// Namespaces opened and closed on one line, for the layout test of the check that engines
// keep no state of the process (cmake/check_kernel_globals.cmake): it must name hits,
// depth and last, and nothing else here.
namespace fixture { int hits; }
namespace fixture { namespace inner { static double depth = 0; } }
namespace { const int kMost = 3; }
namespace fixture { constexpr double kScale = 2; }
namespace fixture { int Count(int Of); }
namespace { float last{}; }
