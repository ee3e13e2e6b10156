#include "XCommonUtility.h"

std::optional<std::string> XCommonUtility::JoinDictBySplit(const OrderedMap<std::string, std::string>& dictHeader,
                                                           const std::string& connector, const std::string& separator)
{
    std::string out;
    if (!JoinDictBySplit(dictHeader, connector, separator, out))
        return std::nullopt;
    return out;
}

bool XCommonUtility::JoinDictBySplit(const OrderedMap<std::string, std::string>& dictHeader, std::string_view connector,
                                     std::string_view separator, std::string& out)
{
    out.clear();
    if (dictHeader.empty())
        return false;
    size_t i = 0;
    for (const auto& [key, value] : dictHeader) {
        out.append(key).append(connector).append(value);
        if (++i < dictHeader.size())
            out.append(separator);
    }
    return true;
}

engine::Node* XCommonUtility::FindActiveNode(engine::World& world, const std::string& name)
{
    engine::Node* found = nullptr;
    for (engine::Node* root : world.RootNodes()) {
        root->Walk([&](engine::Node& node) {
            if (!found && node.GetName() == name && node.ActiveInHierarchy())
                found = &node;
        });
        if (found)
            break;
    }
    return found;
}
