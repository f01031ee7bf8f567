// Declarations run over two lines, for the layout test of the check that engines keep no
// state of the process (cmake/check_kernel_globals.cmake): it must name cache, counter,
// table, seen and instances, each at the line that begins it, and nothing else here.
#include <vector>

namespace fixture {

static std::vector<int>
    cache;

static int
  counter = 0;

std::vector<double>
table{};

static const int
    kLimit = 3;

static std::vector<int>
    Make(int Count);

std::vector<int>
Collect(int Count) {
  static std::vector<int>
      seen;  // a comment after the name
  static const double
      kScale = 2.0;
  return seen;
}

struct TWidget {
  static int
      instances;
  static TWidget*
      Create();
  static constexpr int
      kMost = 8;
};

}  // namespace fixture
