#pragma once

#include <mutex>

namespace sigslot {

// The lock policy of signals and slot holders: each object guards its own state with its own
// (non-recursive) mutex.
class multi_threaded_local {
public:
    multi_threaded_local() = default;
    multi_threaded_local(const multi_threaded_local&) = delete;
    multi_threaded_local& operator=(const multi_threaded_local&) = delete;
    virtual ~multi_threaded_local();

    virtual void lock() const;
    virtual void unlock() const;

private:
    mutable std::mutex m_mutex;
};

}  // namespace sigslot
