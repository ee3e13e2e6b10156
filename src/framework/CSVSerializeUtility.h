#pragma once
// The localization table reader: a header of column names, then one row per line, cells split at
// commas with no quoting; the first empty line ends the table.

#include "OrderedMap.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CSVSerializeUtility {
public:
    using Row = OrderedMap<std::string, std::string>; // column name -> cell, the key column included

    // Rows in file order, found by key.
    class Table {
    public:
        const Row* Find(const std::string& key) const
        {
            auto it = m_Index.find(key);
            return it == m_Index.end() ? nullptr : &m_Rows[it->second].second;
        }
        bool Add(std::string key, Row row)
        {
            if (!m_Index.emplace(key, m_Rows.size()).second)
                return false;
            m_Rows.emplace_back(std::move(key), std::move(row));
            return true;
        }
        const std::vector<std::pair<std::string, Row>>& Rows() const { return m_Rows; }
        size_t size() const { return m_Rows.size(); }
        bool empty() const { return m_Rows.empty(); }

    private:
        std::vector<std::pair<std::string, Row>> m_Rows;
        std::unordered_map<std::string, size_t> m_Index;
    };

    static Table DeserializeCSV(std::string_view content);
    // True when every character of the line is a comma.
    static bool IsLineNull(std::string_view line);
};
