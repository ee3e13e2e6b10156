#pragma once
// Base of everything that can be destroyed (nodes and components), and the handle through which
// anything that outlives a frame refers to one: it reads as null once its target is destroyed.

#include <memory>
#include <type_traits>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once destroyed; a destroyed object is released at the end of the frame at the latest.
    bool IsDestroyed() const { return m_Destroyed; }
    // True between a deferred destroy request and the end of the frame.
    bool IsDestroyPending() const { return m_DestroyPending; }
    // True while its destroy hooks run, and after.
    bool IsBeingDestroyed() const { return m_Destroying || m_Destroyed; }

private:
    friend class World;
    friend class Node;
    bool m_Destroyed = false;
    bool m_DestroyPending = false;
    bool m_Destroying = false;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
    {
        if (target) {
            m_Target = target;
            // Of the non-const base: a weak_ptr<const Object> made from the weak_ptr<Object>
            // would lock the target's counts (an atomic compare-exchange) for each handle.
            m_Life = const_cast<Object*>(static_cast<const Object*>(target))->weak_from_this();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const
    {
        if (!m_Target || m_Life.expired() || m_Target->IsDestroyed())
            return nullptr;
        return m_Target;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity of the target, valid even after it is gone (compare, never dereference).
    const void* Key() const { return m_Target; }
    void Reset() { *this = Handle(); }

    template <class U>
    Handle<U> As() const
    {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* m_Target = nullptr;
    std::weak_ptr<Object> m_Life;
};

} // namespace engine
