/*
 * Implements the lock policy: lock and unlock go straight to this object's own std::mutex.
 */
#include "engine/extension/signals/multi_threaded_local.h"

namespace sigslot {

multi_threaded_local::~multi_threaded_local() = default;

// The mutex is not recursive, so a thread must not lock the same object twice.
void multi_threaded_local::lock() const { m_mutex.lock(); }

void multi_threaded_local::unlock() const { m_mutex.unlock(); }

}  // namespace sigslot
