// A library tests/sanitizers loads with dlopen: one pointer in thread-local storage, whose
// block the dynamic linker allocates with malloc on each thread's first use.
extern "C" __attribute__((visibility("default"))) void** LoadedThreadLocal() {
  static thread_local void* slot = nullptr;
  return &slot;
}
