#pragma once
// A world with the UI root and the panels' prepared models read from the sample content, loaded
// through a stand-in facade that finishes loads when the test says so; a stepped clock.

#include "../framework/UITestSupport.h"

#include "app/PanelClasses.h"
#include "framework/FrameworkUIClasses.h"
#include "framework/UIMgr.h"
#include "services/NodeTree.h"

#include "engine/ui/UIResources.h"

#include <fstream>
#include <sstream>
#include <string>

namespace paneltest {

inline engine::Node* BuildSamplePrefab(engine::World& world, const std::string& name)
{
    std::ifstream in(std::string(CV_SAMPLE_SOURCE) + "/" + name + ".prefab");
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    services::NodeDesc desc;
    if (!services::ReadNodeDesc(json, desc, name))
        return nullptr;
    return services::BuildNodeTree(world, desc, nullptr);
}

struct PanelFixture : uitest::UIFixture {
    void SetUp() override
    {
        uitest::UIFixture::SetUp();
        RegisterFrameworkUIClasses();
        RegisterPanelClasses();
        UIManager::SetBuiltinLoader(
            [this](std::string_view name) { return BuildSamplePrefab(world, std::string(name)); });
        for (const char* name : { "UI_Loading", "UI_LoadingSim", "UI_Login", "UI_UnitInfoBase" })
            loader->prefabs[name] = [name](engine::World& w) { return BuildSamplePrefab(w, name); };
        ASSERT_NE(Manager(), nullptr) << log.Dump();
    }
    void Step(float dt = 0.5f) { world.Step(dt); }
    template <class T> T* Open(const std::string& name, std::shared_ptr<IUIData> data)
    {
        UIMgr::OpenPanel(name, std::move(data), UILevel::Toast);
        Finish();
        return UIMgr::GetPanel<T>();
    }
};

} // namespace paneltest
