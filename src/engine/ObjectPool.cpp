#include "ObjectPool.h"

#include "World.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define CV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define CV_POISON(p, n) ((void)(p), (void)(n))
#define CV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
// Blocks start small (a test's world holds a few objects) and grow with their class, and with the
// whole pool, up to one huge page: a large tree's objects of every size then sit in huge pages and
// cost few TLB entries.
constexpr size_t kFirstBlock = 16 * 1024;
constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kBlockAlign = 64;

size_t AlignOf(size_t bytes) { return bytes == kHugePage ? kHugePage : kBlockAlign; }
} // namespace

ObjectPool* ObjectPool::Current()
{
    World* world = World::Current();
    return world ? &world->Objects() : nullptr;
}

ObjectPool::~ObjectPool()
{
    for (const Block& block : m_Blocks) {
        CV_UNPOISON(block.memory, block.bytes);
        ::operator delete(block.memory, std::align_val_t(AlignOf(block.bytes)));
    }
}

void ObjectPool::Grow(SizeClass& sizeClass, size_t slotBytes)
{
    size_t bytes = std::clamp(std::max(sizeClass.taken * 3, m_BlockBytes / 4), kFirstBlock, kHugePage);
    char* block = static_cast<char*>(::operator new(bytes, std::align_val_t(AlignOf(bytes))));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes == kHugePage)
        madvise(block, bytes, MADV_HUGEPAGE); // a hint: without it the block still works
#endif
    m_Blocks.push_back({ block, bytes });
    m_BlockBytes += bytes;
    sizeClass.taken += bytes;
    sizeClass.next = block;
    sizeClass.end = block + bytes - bytes % slotBytes;
    sizeClass.slots += bytes / slotBytes;
    sizeClass.free.reserve(sizeClass.slots);
    CV_POISON(block, bytes);
}

void* ObjectPool::Take(size_t size)
{
    size_t slotBytes = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& sizeClass = m_Classes[slotBytes / kGranule - 1];
    void* slot;
    if (!sizeClass.free.empty()) {
        slot = sizeClass.free.back();
        sizeClass.free.pop_back();
        CV_UNPOISON(slot, slotBytes);
        if (!sizeClass.free.empty())
            PrefetchBytes(sizeClass.free.back(), slotBytes); // a hint: nothing of the slot is read
    } else {
        if (size_t(sizeClass.end - sizeClass.next) < slotBytes)
            Grow(sizeClass, slotBytes);
        slot = sizeClass.next;
        sizeClass.next += slotBytes;
        CV_UNPOISON(slot, slotBytes);
    }
    ++m_Holds;
    return slot;
}

void ObjectPool::Deallocate(void* slot, size_t size)
{
    size_t slotBytes = (size + kGranule - 1) / kGranule * kGranule;
    SizeClass& sizeClass = m_Classes[slotBytes / kGranule - 1];
    // Last in, first out: a tree made again takes the slots its predecessor left, in order.
    sizeClass.free.push_back(slot); // within the room reserved when the slot was carved
    CV_POISON(slot, slotBytes);
    if (--m_Holds == 0)
        delete this;
}

void ObjectPool::Release()
{
    if (--m_Holds == 0)
        delete this;
}

} // namespace engine
