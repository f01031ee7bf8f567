// The sanitizers' defaults in every test program and window_pictures; ASAN_OPTIONS still
// sets any of them.
//
// The thread-locals of a library loaded later (libjpeg's, behind Qt's JPEG plugin) live in
// a block glibc allocates with malloc on a thread's first use. GCC 12's runtime, watching
// __tls_get_addr, guesses such a block's bounds from a header an old glibc put 16 bytes
// before it whenever the block starts 16 bytes past a page boundary. There it reads the
// allocator's own chunk header instead, and LeakSanitizer scans that nonsense range at exit
// and crashes after every test passed. Where the block lands depends on what was allocated
// before it, so whether a program crashed depended on which of its tests it ran. Without
// the watching there is no guess, and nothing goes unscanned: LeakSanitizer counts whatever
// the dynamic linker allocates as reachable and searches it for pointers, these blocks too.
#include <sanitizer/asan_interface.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
