#pragma once
// Advances whenever the shape of any world's node tree changes: a node made, moved among its
// siblings or to another parent, switched off or destroyed; a component attached or destroyed.
// Equal readings before and after some code mean it left every tree's shape as it was, so what a
// builder noted about its tree (the components it made) still holds. Main thread only.

#include <cstdint>

namespace engine {

namespace detail {
inline uint64_t g_TreeClock = 0;
} // namespace detail

inline uint64_t TreeClock() { return detail::g_TreeClock; }
inline void AdvanceTreeClock() { ++detail::g_TreeClock; }

} // namespace engine
