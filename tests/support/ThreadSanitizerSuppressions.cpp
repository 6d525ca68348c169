// Read by ThreadSanitizer at start-up; unused otherwise. OpenAL Soft's mixer thread and the
// calls that feed it synchronise inside the library, which is not instrumented, so the copies
// the library makes itself would read as races. Our own accesses are still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libopenal.so.1\n";
}
