#pragma once
// The tag merge's index of the kept units by unit_project_tag.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The kept units' tags for the merge, each numbered by its unit's position in the kept list.
// Open addressing over one array of slots (hash and entry), with the tags packed into one buffer:
// a lookup touches these small arrays only, never the large unit records scattered in memory.
class UnitTagIndex {
public:
    static constexpr size_t npos = size_t(-1);

    explicit UnitTagIndex(size_t count)
    {
        size_t capacity = 16;
        while (capacity < count + count / 2)
            capacity <<= 1;
        m_Slots.resize(capacity);
        m_Mask = capacity - 1;
        m_Entries.reserve(count);
        m_Keys.reserve(count * 12);
    }

    // Numbers the tag with the next position; false (nothing added) when the tag is there already.
    bool Insert(std::string_view tag)
    {
        const size_t hash = std::hash<std::string_view> {}(tag);
        Slot* slot = Probe(tag, hash);
        if (slot->entry != 0)
            return false;
        slot->hash = std::uint32_t(hash);
        slot->entry = std::uint32_t(m_Entries.size() + 1);
        m_Entries.push_back({ std::uint32_t(m_Keys.size()), std::uint32_t(tag.size()) });
        m_Keys.append(tag);
        return true;
    }

    // The position of the tag, or npos.
    size_t Find(std::string_view tag)
    {
        const Slot* slot = Probe(tag, std::hash<std::string_view> {}(tag));
        return slot->entry == 0 ? npos : slot->entry - 1;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0; // position + 1; 0 for an empty slot
    };
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
    };

    // The slot holding the tag, or the empty slot where it belongs (at most two thirds are used).
    Slot* Probe(std::string_view tag, size_t hash)
    {
        for (size_t i = hash & m_Mask;; i = (i + 1) & m_Mask) {
            Slot& slot = m_Slots[i];
            if (slot.entry == 0)
                return &slot;
            if (slot.hash != std::uint32_t(hash))
                continue;
            const Entry& entry = m_Entries[slot.entry - 1];
            if (std::string_view(m_Keys).substr(entry.offset, entry.length) == tag)
                return &slot;
        }
    }

    std::vector<Slot> m_Slots;
    size_t m_Mask = 0;
    std::vector<Entry> m_Entries;
    std::string m_Keys;
};
