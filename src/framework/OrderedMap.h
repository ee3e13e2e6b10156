#pragma once
// A small map that keeps insertion order, for the maps whose order the system iterates in
// (conditions, view modules). Lookup is linear: these maps hold a handful of entries.

#include <algorithm>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    void clear() { m_Items.clear(); }

    template <class Key>
    iterator find(const Key& key)
    {
        return std::find_if(m_Items.begin(), m_Items.end(), [&](const value_type& p) { return p.first == key; });
    }
    template <class Key>
    const_iterator find(const Key& key) const
    {
        return std::find_if(m_Items.begin(), m_Items.end(), [&](const value_type& p) { return p.first == key; });
    }
    template <class Key>
    bool contains(const Key& key) const
    {
        return find(key) != end();
    }
    template <class Key>
    V* get(const Key& key)
    {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    template <class Key>
    const V* get(const Key& key) const
    {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    // Adds at the end; false (and nothing changed) when the key is present.
    bool insert(K key, V value)
    {
        if (contains(key))
            return false;
        m_Items.emplace_back(std::move(key), std::move(value));
        return true;
    }
    V& operator[](const K& key)
    {
        if (auto it = find(key); it != end())
            return it->second;
        m_Items.emplace_back(key, V{});
        return m_Items.back().second;
    }
    template <class Key>
    bool erase(const Key& key)
    {
        auto it = find(key);
        if (it == end())
            return false;
        m_Items.erase(it);
        return true;
    }

private:
    std::vector<value_type> m_Items;
};
