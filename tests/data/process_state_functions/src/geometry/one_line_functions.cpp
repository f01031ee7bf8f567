// Functions and classes written on one line, for the layout test of the check that engines
// keep no state of the process (cmake/check_kernel_globals.cmake): it must name calls,
// seen, slot and made, and nothing else here.
namespace fixture {

int Next() { static int calls; return ++calls; }
int Twice(int X) { int y = X; static int seen = 0; return y + seen; }
int& Slot() { thread_local int slot = 0; return slot; }
struct TMaker { static int made; static int Make(int Count); };
int Fixed() { static const int kFixed = 4; return kFixed; }
int Cast(double X) { return static_cast<int>(X); }
struct TLimits { static constexpr int kMost = 8; static TLimits Create(); };

}  // namespace fixture
