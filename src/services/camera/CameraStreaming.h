#pragma once
// What the camera controller needs of the block streaming and level-of-detail managers.

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {
class Component;
}
namespace Trellis::Runtime {
struct LODData;
}

namespace CameraStreaming {
// The manager's per-frame refresh action; false when the component is no streaming manager.
bool SetAutoRefresh(engine::Component* dynamicSceneManager, std::function<void()> action);
void Refresh(engine::Component* dynamicSceneManager, const glm::vec3& focus);
void ResetLOD(engine::Component* lodManager);
void InitializeLOD(engine::Component* lodManager, std::vector<Trellis::Runtime::LODData>* levels,
    std::function<float()> height, std::function<glm::vec3()> focus);
} // namespace CameraStreaming
