#pragma once
// Memory for a world's nodes and components: slots of a few sizes carved from large blocks, so the
// objects a tree is built of lie close together and a released one goes back in O(1) without the
// general heap's bookkeeping. Each object (with its shared-pointer control block) holds the pool,
// so the pool outlives its world while anything, even a handle's control block, still sits in it.
// Main thread only, like the objects it holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Asks the cache ahead for the line at p; only a hint, it never faults.
inline void PrefetchLine(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p, 1);
#else
    (void)p;
#endif
}

// Asks the cache ahead for every line of bytes at p; only a hint, it never faults.
inline void PrefetchBytes(const void* p, size_t bytes)
{
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(p) + bytes;
    for (std::uintptr_t line = reinterpret_cast<std::uintptr_t>(p) & ~std::uintptr_t(63); line < end; line += 64)
        PrefetchLine(reinterpret_cast<const void*>(line));
}

class ObjectPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kMaxSlot = 512;

    // A new pool, held once by its maker (see Release).
    static ObjectPool* Create() { return new ObjectPool(); }
    // The current world's pool; none without a world.
    static ObjectPool* Current();

    // One slot of at least size bytes (size <= kMaxSlot), aligned to kGranule; the pool is held
    // until the slot is given back.
    void* Allocate(size_t size)
    {
#if !defined(__SANITIZE_ADDRESS__)
        // A given-back slot is taken here, inline; carving one (and, with the sanitizer, its
        // marks) is out of line. Given-back slots have left the cache by the time a large tree is
        // made again: the one the class's next allocation takes is asked for now, every line.
        const size_t index = (size + kGranule - 1) / kGranule - 1;
        SizeClass& sizeClass = m_Classes[index];
        if (const size_t count = sizeClass.free.size()) {
            void* slot = sizeClass.free[count - 1];
            sizeClass.free.pop_back();
            if (count > 1)
                PrefetchBytes(sizeClass.free[count - 2], (index + 1) * kGranule);
            ++m_Holds;
            return slot;
        }
#endif
        return Take(size);
    }
    void Deallocate(void* slot, size_t size);
    // Drops the maker's hold; the pool goes once nothing sits in it any more.
    void Release();

    // Bytes of blocks taken from the heap.
    size_t BlockBytes() const { return m_BlockBytes; }

private:
    ObjectPool() = default;
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    struct SizeClass {
        // Given-back slots, last on top. Kept apart from the slots, so taking one reads no cold
        // slot memory, and with room for every slot carved, so giving one back never allocates.
        std::vector<void*> free;
        char* next = nullptr; // the unused rest of the newest block
        char* end = nullptr;
        size_t taken = 0; // bytes of blocks this class took so far
        size_t slots = 0; // slots those blocks hold
    };
    void Grow(SizeClass& sizeClass, size_t slotBytes);
    void* Take(size_t size);

    std::array<SizeClass, kMaxSlot / kGranule> m_Classes {};
    struct Block {
        void* memory;
        size_t bytes;
    };
    std::vector<Block> m_Blocks;
    size_t m_BlockBytes = 0;
    size_t m_Holds = 1; // the maker's, plus one per slot in use
};

// Allocator for std::allocate_shared and small containers: what fits a slot comes from the pool,
// anything else from the heap.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(ObjectPool* pool) noexcept : m_Pool(pool) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : m_Pool(other.m_Pool)
    {
    }

    T* allocate(size_t n)
    {
        if (Pooled(n))
            return static_cast<T*>(m_Pool->Allocate(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (Pooled(n))
            m_Pool->Deallocate(p, n * sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }

    template <class U>
    friend bool operator==(const PoolAllocator& a, const PoolAllocator<U>& b) noexcept
    {
        return a.m_Pool == b.m_Pool;
    }

private:
    template <class U>
    friend class PoolAllocator;
    bool Pooled(size_t n) const
    {
        return m_Pool && n >= 1 && n <= ObjectPool::kMaxSlot / sizeof(T) && alignof(T) <= ObjectPool::kGranule;
    }
    ObjectPool* m_Pool;
};

// Asks the cache ahead for a pooled object's first lines and its shared-pointer counts, which sit
// just before it, for a pass over many objects that would otherwise wait on each in turn. Only a
// hint: it never faults, whatever the address.
inline void PrefetchObject(const void* object)
{
    // As addresses, not pointers: the counts lie outside the object.
    const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(object);
    PrefetchLine(reinterpret_cast<const void*>(p - 24));
    PrefetchLine(reinterpret_cast<const void*>(p + 40));
    PrefetchLine(reinterpret_cast<const void*>(p + 104));
}

// A vector whose storage comes from a pool while it fits a slot.
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

// A shared object whose memory comes from pool (the heap when there is none).
template <class T, class... Args>
std::shared_ptr<T> MakeObjectIn(ObjectPool* pool, Args&&... args)
{
    if (pool)
        return std::allocate_shared<T>(PoolAllocator<T>(pool), std::forward<Args>(args)...);
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// The same in the current world's pool.
template <class T, class... Args>
std::shared_ptr<T> MakeObject(Args&&... args)
{
    return MakeObjectIn<T>(ObjectPool::Current(), std::forward<Args>(args)...);
}

} // namespace engine
