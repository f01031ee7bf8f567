// Declarations whose template arguments run over lines, for the layout test of the check
// that engines keep no state of the process (cmake/check_kernel_globals.cmake): it must
// name registry, lookup and memo, each at the line that begins it, and nothing else here.
#include <map>
#include <string>
#include <utility>

namespace fixture {

std::map<int,
         int> registry;

static std::map<std::pair<int, int>,
                std::string>
    lookup;

const std::map<int,
               int> kTable{};

std::map<int, int> Build(int Count);

std::map<int,
         double>
Scaled(const std::map<int, int>& Values, double By);

int Remember(int Key) {
  static std::map<int,
                  int> memo;
  static const std::map<int,
                        int> kFixed{};
  return memo[Key] + static_cast<int>(kFixed.size());
}

}  // namespace fixture
