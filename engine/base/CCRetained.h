#pragma once

#include <type_traits>
#include <utility>

namespace engine2d {

// Stores object in slot, retaining the new object before the old one is released: assigning
// the object already held, or one that only the old object keeps alive, is safe. The slot
// holds the new value before the old object goes, so a destructor that looks back at its owner
// sees the new state. Returns whether the slot changed. Null is allowed on both sides.
// The slot's type alone decides T, so a subclass pointer or nullptr converts.
template <class T>
bool ccAssignRetained(T*& slot, typename std::common_type<T*>::type object) {
    if (slot == object) return false;
    if (object) object->retain();
    T* old = std::exchange(slot, object);
    if (old) old->release();
    return true;
}

// One retained reference to an engine object, given up when the holder ends or is reset:
// the member form of ccAssignRetained. Reads like the raw pointer it replaces.
template <class T>
class CCRetained {
public:
    CCRetained() = default;
    explicit CCRetained(T* object) { reset(object); }
    CCRetained(const CCRetained& other) : CCRetained(other.get()) {}
    CCRetained(CCRetained&& other) noexcept : m_pObject(std::exchange(other.m_pObject, nullptr)) {}
    CCRetained& operator=(const CCRetained& other) {
        reset(other.get());
        return *this;
    }
    CCRetained& operator=(CCRetained&& other) noexcept {
        if (this != &other) {
            reset(nullptr);
            m_pObject = std::exchange(other.m_pObject, nullptr);
        }
        return *this;
    }
    ~CCRetained() { reset(nullptr); }

    // Holds object (retained) instead of the current one; whether anything changed.
    bool reset(T* object = nullptr) { return ccAssignRetained(m_pObject, object); }
    // Holds object with the reference the caller gives up (one from new), without retaining.
    void adopt(T* object) {
        T* old = std::exchange(m_pObject, object);
        if (old) old->release();
    }
    // Lets go of the object without releasing it: the caller takes over the reference.
    T* detach() { return std::exchange(m_pObject, nullptr); }

    T* get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    operator T*() const { return m_pObject; }

private:
    T* m_pObject = nullptr;
};

// One reference to an engine object for a scope: code that calls out (to listeners, slots,
// children) keeps what it works on alive with it, even when a callback drops every other
// reference. Null holds nothing.
template <class T>
class CCScopedHold {
public:
    explicit CCScopedHold(T* object) : m_pObject(object) {
        if (m_pObject) m_pObject->retain();
    }
    ~CCScopedHold() {
        if (m_pObject) m_pObject->release();
    }
    CCScopedHold(const CCScopedHold&) = delete;
    CCScopedHold& operator=(const CCScopedHold&) = delete;

private:
    T* m_pObject;
};

}  // namespace engine2d
