#pragma once

// Counts the calls of the global operator new, which this test program replaces, while an
// instance lives. Main thread only; other threads' allocations are counted too while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const;  // allocations since construction
};
