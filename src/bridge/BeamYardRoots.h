#pragma once
// The five group roots of a beam yard model (binding beds, casting beds, sprays, 25 m and 30 m
// storage), found by name below the model; shared by the layout and the picker.

#include "engine/Node.h"
#include "engine/Object.h"

struct BeamYardRoots {
    static constexpr const char* STEEL_BINDING = "ManufactureRoot_SteelBinding";
    static constexpr const char* NORMAL = "ManufactureRoot_Normal";
    static constexpr const char* SPRAY = "SprayRoot_Normal";
    static constexpr const char* STORE_25 = "StoreRoot_25";
    static constexpr const char* STORE_30 = "StoreRoot_30";

    engine::Handle<engine::Node> steelBinding;
    engine::Handle<engine::Node> normal;
    engine::Handle<engine::Node> spray;
    engine::Handle<engine::Node> store25;
    engine::Handle<engine::Node> store30;

    // In that order, stopping at the first missing root with "Can not find <name> node!".
    bool Find(engine::Node* model);
};
