#pragma once
// Turns its object parallel to the main camera's view direction, or about the vertical axis only
// (PivotAxis Y), after every frame's updates and whenever it is enabled.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

enum class PivotAxis : int { Free = 0, Y = 1 };

class BillboardPlus : public engine::Component {
public:
    ::PivotAxis PivotAxis = ::PivotAxis::Free;

    void Apply();

protected:
    void Start() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    engine::Handle<engine::Node> m_CameraTrans;
};
