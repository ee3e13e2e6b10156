#pragma once
// Put on a building's model while it is edited: hands the physics step's trigger contacts to the
// placement module's two actions (an overlap begins, an overlap ends).

#include "engine/Component.h"
#include "engine/physics/ITriggerHandler.h"

#include <functional>

namespace engine {
class Collider;
}

class BuildingColiderTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    using Action = std::function<void(engine::Collider&)>;

    Action m_BuildingContractObstacle;
    Action m_BuildingOutOfObstacle;

    void SetObserveTriggerEnter(Action action) { m_BuildingContractObstacle = std::move(action); }
    void SetObserveTriggerExit(Action action) { m_BuildingOutOfObstacle = std::move(action); }

    void OnTriggerEnter(engine::Collider& other) override
    {
        if (m_BuildingContractObstacle)
            m_BuildingContractObstacle(other);
    }
    void OnTriggerExit(engine::Collider& other) override
    {
        if (m_BuildingOutOfObstacle)
            m_BuildingOutOfObstacle(other);
    }

protected:
    void OnDestroy() override
    {
        m_BuildingContractObstacle = nullptr;
        m_BuildingOutOfObstacle = nullptr;
    }
};
