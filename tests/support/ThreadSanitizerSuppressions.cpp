// Read by ThreadSanitizer at start-up; unused otherwise. OpenAL Soft's mixer thread and the
// calls that feed it synchronise inside the library, which is not instrumented, so the copies
// the library makes itself would read as races. Mesa's queue threads meet at a barrier that one
// of them then destroys: the C library's destroy waits for every thread to leave the barrier,
// which ThreadSanitizer does not know, so it reports the destroy as racing with a wait now and
// then. Our code uses no barrier; our own accesses are still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libopenal.so.1\n"
           "race:pthread_barrier_destroy\n";
}
