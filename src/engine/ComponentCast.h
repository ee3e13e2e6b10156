#pragma once
// dynamic_cast from a component to one of its classes, remembered per dynamic type. Scenes ask
// for components by class every frame (canvas groups up the tree, meshes of renderers), and a
// failed dynamic_cast walks the whole class graph with name comparisons; the answer and the
// pointer offset only depend on the component's dynamic type, so a small table per class keeps them.

#include "Component.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine {

template <class T>
T* ComponentCast(Component* c)
{
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c)
            return nullptr;
        constexpr std::ptrdiff_t kNone = std::numeric_limits<std::ptrdiff_t>::min();
        struct Entry {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = kNone;
        };
        // Direct-mapped; a clash or a second copy of one type's info only costs a fresh cast.
        thread_local std::array<Entry, 32> cache {};
        const std::type_info* type = &typeid(*c);
        Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % cache.size()];
        if (e.type != type) {
            T* t = dynamic_cast<T*>(c);
            e.type = type;
            e.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
            return t;
        }
        return e.offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
    }
}

} // namespace engine
