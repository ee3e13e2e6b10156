/*
 * Joins a header map into one string and searches the scene for an active node by name.
 */
#include "XCommonUtility.h"

std::optional<std::string> XCommonUtility::JoinDictBySplit(const OrderedMap<std::string, std::string>& dictHeader,
                                                           const std::string& connector, const std::string& separator)
{
    if (dictHeader.empty())
        return std::nullopt;
    std::string out;
    size_t i = 0;
    for (const auto& [key, value] : dictHeader) {
        out += key;
        out += connector;
        out += value;
        // No separator follows the last pair: a=1 and b=2, joined with = and &, give a=1&b=2.
        if (++i < dictHeader.size())
            out += separator;
    }
    return out;
}

engine::Node* XCommonUtility::FindActiveNode(engine::World& world, const std::string& name)
{
    engine::Node* found = nullptr;
    for (engine::Node* root : world.RootNodes()) {
        root->Walk([&](engine::Node& node) {
            // The callback cannot stop Walk, so !found keeps the first match from being
            // overwritten.
            if (!found && node.GetName() == name && node.ActiveInHierarchy())
                found = &node;
        });
        if (found)
            break;
    }
    return found;
}
