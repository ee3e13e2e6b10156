#pragma once
// One node of the organisation tree as the host sends it, also the chart panel's data. Keys are
// matched without regard to letter case; a missing key keeps the default.

#include "framework/IUIData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct UI_NodeData : UIPanelData {
    // The host's tree nests without bound: deeper or larger trees are refused.
    static constexpr int MAX_DEPTH = 64;
    static constexpr size_t MAX_NODE_COUNT = 100000;

    int organ_id = 0;
    std::string organ;
    int organ_pid = 0;
    int organ_type = 0;
    std::string organ_company;
    int account_counts = 0;
    std::vector<std::shared_ptr<UI_NodeData>> leaves;
    std::shared_ptr<UI_NodeData> subRoot;
    bool bShowChildren = true;

    // The tree of a JSON text; none for empty, malformed or non-object text and for a tree beyond
    // the caps.
    static std::shared_ptr<UI_NodeData> Parse(std::string_view text);
    static std::shared_ptr<UI_NodeData> FromJson(const nlohmann::json& json);

    // The node with that id: this node, else the group's sub-tree, else each leaf in order.
    UI_NodeData* Find(int id);
    bool HasLeaves() const { return !leaves.empty(); }
};
