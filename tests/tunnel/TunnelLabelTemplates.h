/*
 * Builds a progress label panel without its prefab, plus the records that feed it.
 * ProgressTemplate lays out the named nodes with Add, attaches the panel, binds its fields to
 * those nodes and gives it a configuration; the nodes live in the caller's world. Part and Period
 * fill in the record fields the labels read, with dates that a test can leave at their defaults.
 * TextAt reads the resulting texts back.
 */
#pragma once
// Label templates made by hand for the tunnel label tests and benchmark: the bound children of the
// sample panels on plain nodes, and progress records.

#include "tunnel/TunnelClasses.h"
#include "tunnel/TunnelRecords.h"
#include "tunnel/UI_BIMTunnel3D.h"

#include "framework/XCommonUtility.h"

#include "engine/World.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>
#include <vector>

namespace labeltemplates {

inline engine::Node* Add(engine::World& world, const char* name, engine::Node* parent, bool text = false)
{
    engine::Node* node = world.CreateNode(name, parent);
    node->AddComponent<engine::ui::RectTransform>();
    if (text)
        node->AddComponent<engine::ui::Text>();
    return node;
}

// With no path it reads the node itself. A null node, an unknown path or a node without Text gives
// null.
inline engine::ui::Text* TextAt(engine::Node* node, const char* path = nullptr)
{
    engine::Node* at = node && path ? node->FindDeep(path) : node;
    return at ? at->GetComponent<engine::ui::Text>() : nullptr;
}

// A progress label panel width wide, its fields bound, with scale 1 and the parts 2, 8, 11, 12.
inline UI_BIMTunnel3D* ProgressTemplate(engine::World& world, float width)
{
    RegisterTunnelClasses();
    engine::Node* root = Add(world, "UI_BIMTunnel3D", nullptr);
    root->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({ width, 30.0f });
    Add(world, "Text_Time", root, true);
    Add(world, "Text_Dig", root, true);
    engine::Node* rows = Add(world, "LayoutGroup_Progress", root);
    rows->AddComponent<engine::ui::VerticalLayoutGroup>();
    // The inner call makes the row and the outer one hangs the pile text under it, so the pile
    // text is child 0 of its row.
    Add(world, "Text_Pile", Add(world, "Text_Type", rows, true), true);
    engine::Node* tabs = Add(world, "LayoutGroup_Tab", root);
    tabs->AddComponent<engine::ui::HorizontalLayoutGroup>();
    engine::Node* tab = Add(world, "Toggle_Tab", tabs);
    tab->AddComponent<engine::ui::Toggle>();
    Add(world, "Text_Tab", tab, true);
    auto* panel = root->AddComponent<UI_BIMTunnel3D>();
    // The fields are bound from the nodes under root, so the children above must exist by now.
    XCommonUtility::BindFields(*panel, *root);
    auto config = std::make_shared<BIMTunnelConfig>();
    // At scale 1 a metre is one scene unit, so expected positions can be read straight from the
    // chainages.
    config->TunnelScale = 1.0f;
    config->tunnel_part_list = { 2, 8, 11, 12 };
    panel->SetConfig(config);
    return panel;
}

// The length is a text of its own and is not worked out from start and end, so a test may let them
// disagree.
inline TypeList Part(int type, const std::string& name, const std::string& start, const std::string& end,
    const std::string& length, const std::string& date = "2024-03-01")
{
    TypeList part;
    part.build_part_type = type;
    part.build_part = name;
    part.daily_build_date_start = date;
    part.d_r_d_start_string = start;
    part.d_r_d_end_string = end;
    part.d_r_d_length = length;
    return part;
}

inline DurationList Period(int id, std::vector<TypeList> parts, const std::string& from = "2024-03-01",
    const std::string& to = "2024-03-10")
{
    DurationList period;
    period.build_part_id = id;
    period.build_part_date = from;
    period.build_part_end_date = to;
    period.type_list = std::move(parts);
    return period;
}

} // namespace labeltemplates
