#pragma once

namespace engine2d::platform {

// Pictures, their textures and text images are megabytes of new memory, and where a page fault
// is dear (a virtual machine traps each one to its host) touching it the first time costs more
// than decoding it. This asks the C library to take blocks of up to 64 MiB from the heap, and
// one arena for every thread, grows the heap once by a large step, and asks the kernel to back
// that step with transparent huge pages: a 16 MiB texture then faults 8 times instead of 4096.
// Memory not touched is never committed. Does nothing where the C library or the kernel cannot
// (another allocator, sanitizers, huge pages switched off). Call once, early, on the main thread.
void useHugePagesForTheHeap();

}  // namespace engine2d::platform
