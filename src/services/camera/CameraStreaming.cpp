#include "CameraStreaming.h"

namespace CameraStreaming {

bool SetAutoRefresh(engine::Component*, std::function<void()>) { return false; }
void Refresh(engine::Component*, const glm::vec3&) {}
void ResetLOD(engine::Component*) {}
void InitializeLOD(engine::Component*, const std::vector<LODData>*, std::function<float()>, std::function<glm::vec3()>) {}

} // namespace CameraStreaming
