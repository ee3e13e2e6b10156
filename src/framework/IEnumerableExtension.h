/*
 * Walks, merges and copies vectors and ordered maps through static templates that hold no state.
 * Callbacks are checked before the first element is touched, and index arguments are bounded
 * instead of being trusted to fit.
 */
#pragma once
// Collection operations. A missing action or conflicting merge values are argument errors: logged,
// and the operation returns false / none without calling anything.

#include "OrderedMap.h"

#include "engine/Log.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class IEnumerableExtension {
public:
    template <class T>
    static bool ForEach(const std::vector<T>& sequence, const std::function<void(const T&)>& action)
    {
        if (!action)
            return ArgumentNull("action");
        // The action must not add to or remove from the sequence, since that would invalidate the
        // running iterators.
        for (const T& item : sequence)
            action(item);
        return true;
    }

    // Index form: runs while the index is below the list's current length.
    template <class T>
    static void ForEach(std::vector<T>& list, const std::function<void(int, T&)>& action)
    {
        if (!action) {
            ArgumentNull("action");
            return;
        }
        // The size is read again on each pass, so items appended by the action are visited too: if
        // a list of 2 gains one item at index 0, indexes 0, 1 and 2 run. An action that appends
        // must not use its item reference afterwards, as the vector may have reallocated.
        for (size_t i = 0; i < list.size(); ++i)
            action(int(i), list[i]);
    }

    template <class K, class V>
    static void ForEach(const OrderedMap<K, V>& map, const std::function<void(const K&, const V&)>& action)
    {
        if (!action) {
            ArgumentNull("action");
            return;
        }
        for (const auto& [k, v] : map)
            action(k, v);
    }

    template <class T>
    static bool ForEachReverse(const std::vector<T>& list, const std::function<void(const T&)>& action)
    {
        if (!action)
            return ArgumentNull("action");
        // Tests before decrementing, so a size of 3 visits 2, 1, 0 and an empty list stops at once
        // despite the unsigned index.
        for (size_t i = list.size(); i-- > 0;)
            action(list[i]);
        return true;
    }
    template <class T>
    static bool ForEachReverse(const std::vector<T>& list, const std::function<void(const T&, int)>& action)
    {
        if (!action)
            return ArgumentNull("action");
        for (size_t i = list.size(); i-- > 0;)
            action(list[i], int(i));
        return true;
    }

    // The union of the maps in order; none (with an error) when a key has two different values.
    template <class K, class V>
    static std::optional<OrderedMap<K, V>> Merge(const OrderedMap<K, V>& first, const std::vector<OrderedMap<K, V>>& more = {})
    {
        // Works on a copy, so the inputs stay unchanged even when a conflict ends the merge
        // halfway.
        OrderedMap<K, V> result = first;
        for (const auto& map : more)
            for (const auto& [k, v] : map) {
                // A repeated key with an equal value is accepted: {a:1} with {a:1, b:2} gives
                // {a:1, b:2}, while {a:1} with {a:2} gives none. Keys must be streamable and
                // values comparable with ==.
                if (const V* existing = result.get(k)) {
                    if (!(*existing == v)) {
                        std::ostringstream key;
                        key << k;
                        engine::LogError("An item with the same key has already been added. Key: " + key.str());
                        return std::nullopt;
                    }
                    continue;
                }
                result.insert(k, v);
            }
        return result;
    }

    template <class K, class V>
    static void AddRange(OrderedMap<K, V>& map, const OrderedMap<K, V>& addInDict, bool isOverride)
    {
        for (const auto& [k, v] : addInDict) {
            // Unlike Merge, a differing value is no error: adding {a:2} to {a:1} gives a:2 with
            // isOverride and leaves a:1 without it.
            if (V* existing = map.get(k)) {
                if (isOverride)
                    *existing = v;
            } else {
                map.insert(k, v);
            }
        }
    }

    template <class T>
    static const T* TryGet(const std::vector<T>& list, int index)
    {
        // Points into the list itself, so the result is valid only until the list reallocates or
        // drops that element; -1 or an index equal to the size gives nullptr.
        return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
    }

    template <class T>
    static std::vector<T> ToArraySavely(const std::vector<T>& list)
    {
        return std::vector<T>(list.begin(), list.end());
    }

    // to[i] = from[i] for i from begin (0 when negative) below end, bounded by both lengths.
    template <class T>
    static void CopyTo(const std::vector<T>& from, std::vector<T>& to, int begin, int end)
    {
        size_t limit = std::min(from.size(), to.size());
        // With 5 source items, 3 target items, begin 1 and end 10, stop becomes 3 and indexes 1
        // and 2 are copied. The target is never resized.
        size_t stop = end < 0 ? 0 : std::min(size_t(end), limit);
        for (size_t i = begin < 0 ? 0 : size_t(begin); i < stop; ++i)
            to[i] = from[i];
    }

private:
    static bool ArgumentNull(const char* parameter)
    {
        // Returning false lets the bool operations log and leave in one statement.
        engine::LogError(std::string("Value cannot be null. (Parameter '") + parameter + "')");
        return false;
    }
};
