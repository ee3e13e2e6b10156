/*
 * Turns JSON text into a tree of UI_NodeData and searches it by id. Parse bounds the bracket
 * nesting before the JSON parser runs, FromJson hands the parsed value to a TreeReader, and the
 * reader caps depth and node count while it recurses. Crossing a cap refuses the whole tree; a
 * known key with a value of the wrong type is just skipped.
 */
#include "UI_NodeData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so each char goes in as unsigned
    // char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// One reader serves one tree: count runs over all its nodes, and refused, once set, ends the
// recursion at every level.
struct TreeReader {
    size_t count = 0;
    bool refused = false;

    // A fraction, a string or 3000000000 leaves out unchanged.
    static void ReadInt(const nlohmann::json& v, int& out)
    {
        if (v.is_number_integer() || v.is_number_unsigned()) {
            const auto n = v.get<long long>();
            if (n >= INT32_MIN && n <= INT32_MAX)
                out = int(n);
        }
    }

    std::shared_ptr<UI_NodeData> Read(const nlohmann::json& json, int depth)
    {
        if (refused || !json.is_object())
            return nullptr;
        if (depth > UI_NodeData::MAX_DEPTH || ++count > UI_NodeData::MAX_NODE_COUNT) {
            refused = true;
            return nullptr;
        }
        auto node = std::make_shared<UI_NodeData>();
        for (const auto& [key, value] : json.items()) {
            const std::string name = Lower(key);
            if (name == "organ_id")
                ReadInt(value, node->organ_id);
            else if (name == "organ" && value.is_string())
                node->organ = value.get<std::string>();
            else if (name == "organ_pid")
                ReadInt(value, node->organ_pid);
            else if (name == "organ_type")
                ReadInt(value, node->organ_type);
            else if (name == "organ_company" && value.is_string())
                node->organ_company = value.get<std::string>();
            else if (name == "account_counts")
                ReadInt(value, node->account_counts);
            else if (name == "bshowchildren" && value.is_boolean())
                node->bShowChildren = value.get<bool>();
            else if (name == "subroot" && value.is_object())
                node->subRoot = Read(value, depth + 1);
            else if (name == "leaves" && value.is_array()) {
                // Keys that differ only in case, such as leaves and Leaves, both land here; the
                // later one replaces the earlier.
                node->leaves.clear();
                for (const auto& leaf : value)
                    if (auto child = Read(leaf, depth + 1))
                        node->leaves.push_back(std::move(child));
            }
            if (refused)
                return nullptr;
        }
        return node;
    }
};

} // namespace

std::shared_ptr<UI_NodeData> UI_NodeData::FromJson(const nlohmann::json& json)
{
    TreeReader reader;
    auto tree = reader.Read(json, 1);
    return reader.refused ? nullptr : tree;
}

std::shared_ptr<UI_NodeData> UI_NodeData::Parse(std::string_view text)
{
    if (text.empty())
        return nullptr;
    // The parser's own nesting is bounded as well: arrays and objects alternate, two per level.
    int depth = 0, deepest = 0;
    // Brackets inside strings do not nest, and an escaped quote does not end a string.
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // 64 levels of leaves open 1 + 63 * 2 = 127 brackets, or 128 with an empty leaves array in the
    // last node, so leaves nested to MAX_DEPTH stay within the limit of 130.
    if (deepest > 2 * MAX_DEPTH + 2)
        return nullptr;
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded())
        return nullptr;
    return FromJson(json);
}

// With a repeated id the first match wins. The pointer is into the tree and is good only as long
// as the tree keeps that node.
UI_NodeData* UI_NodeData::Find(int id)
{
    if (organ_id == id)
        return this;
    if (subRoot)
        if (UI_NodeData* found = subRoot->Find(id))
            return found;
    for (const auto& leaf : leaves)
        if (leaf)
            if (UI_NodeData* found = leaf->Find(id))
                return found;
    return nullptr;
}
