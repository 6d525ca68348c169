#pragma once

namespace engine2d {

class CCAutoreleasePool;

// A worker thread's autorelease pool, held for one pass of the thread's work: while it lives,
// objects the thread autoreleases wait in it, and it gives them up when it ends. Belongs to the
// thread that creates it.
class CCThread {
public:
    CCThread() = default;
    CCThread(const CCThread&) = delete;
    CCThread& operator=(const CCThread&) = delete;
    ~CCThread();  // gives up everything the pool holds

    void createAutoreleasePool();
    CCAutoreleasePool* getAutoreleasePool() const { return m_pAutoreleasePool; }

private:
    void endAutoreleasePool();

    CCAutoreleasePool* m_pAutoreleasePool = nullptr;  // the top of this thread's pool stack
};

}  // namespace engine2d
