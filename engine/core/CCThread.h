#pragma once

namespace engine2d {

class CCAutoreleasePool;

// A worker thread's autorelease pool, held for one pass of the thread's work. Belongs to the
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
    CCAutoreleasePool* m_pAutoreleasePool = nullptr;
};

}  // namespace engine2d
