// Read by AddressSanitizer at start-up; unused otherwise. At its exit check LeakSanitizer walks
// the dynamic TLS blocks it recorded from __tls_get_addr, and the runtime guesses a block's
// bounds from the words before it when the block starts 16 bytes into a page: for Mesa's driver
// and LLVM, loaded at run time, it then reads garbage bounds, and its tracer crashes on them
// ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error") whenever an
// allocation happens to land there. Those blocks are heap memory the thread's own TLS points to,
// so the check still scans them without the interception.
// A freed large block's shadow is cleared in place rather than mapped afresh, so the next block
// there finds it mapped (AddressSanitizerHeap.cpp).
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:clear_shadow_mmap_threshold=1073741824";
}
