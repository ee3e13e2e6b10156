#pragma once
// Scene effect scripts that prepared content carries and controls call by name: EffectCtrl plays,
// pauses and stops groups of animations or particle systems chosen by index; UIBind hides a node.

#include "framework/JsonRecord.h"

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace app {

// One group of effects. Prepared content names the members by their node paths below the
// EffectCtrl's node ("" is that node itself).
class TimeItem {
public:
    std::vector<std::string> m_AnimationList;
    std::vector<std::string> m_ParticleSytemList;
};

bool ReadJsonValue(const nlohmann::json& j, TimeItem& item);
nlohmann::json WriteJsonValue(const TimeItem& item);

class EffectCtrl : public engine::Component {
public:
    std::vector<TimeItem> m_ParticleSytemArrary;

    // "index,type": type 0 the group's animations, 1 its particle systems, others nothing.
    void PlayTimeItem(std::string_view data);
    // "index,ignored,type".
    void PauseTimeItem(std::string_view data);
    void StopTimeItem(std::string_view data);

    std::vector<engine::Animation*> Animations(size_t index) const;
    std::vector<engine::ParticleSystem*> ParticleSystems(size_t index) const;

private:
    enum class Op { Play, Pause, Stop };
    void Run(Op op, std::string_view data, size_t fields, const char* rangeText);
};

class UIBind : public engine::Component {
public:
    void Hide(engine::Node* node);
};

// A record base of the simulation; nothing reads its fields.
class UIData {
public:
    virtual ~UIData() = default;
    std::string assetName;
    std::string sceneName;
    int32_t sceneType = 0;
    std::vector<std::string> arrayParams;
    bool isBillboard = false;
    glm::vec2 mapPosition { 0.0f };
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("assetName", &UIData::assetName), JsonField("sceneName", &UIData::sceneName),
            JsonField("sceneType", &UIData::sceneType), JsonField("arrayParams", &UIData::arrayParams),
            JsonField("isBillboard", &UIData::isBillboard), JsonField("mapPosition", &UIData::mapPosition) };
    }
};

void RegisterEffectClasses();

} // namespace app
