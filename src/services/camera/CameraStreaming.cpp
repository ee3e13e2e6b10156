/*
 * Lets camera code drive the block streaming and level-of-detail managers through plain component
 * pointers: each function casts the component to the manager it needs and forwards the call. A
 * null pointer or a component of another type is skipped, and only SetAutoRefresh reports that to
 * its caller.
 */
#include "CameraStreaming.h"

#include "engine/Node.h"
#include "services/streaming/DynamicSceneManager.h"
#include "services/streaming/LODManager.h"

namespace CameraStreaming {

using Trellis::Runtime::DynamicSceneManager;
using Trellis::Runtime::LODData;
using Trellis::Runtime::LODManager;

bool SetAutoRefresh(engine::Component* component, std::function<void()> action)
{
    auto* dsm = dynamic_cast<DynamicSceneManager*>(component);
    if (!dsm)
        return false;
    dsm->SetAutoRefresh(std::move(action));
    return true;
}

void Refresh(engine::Component* component, const glm::vec3& focus)
{
    if (auto* dsm = dynamic_cast<DynamicSceneManager*>(component))
        dsm->Refresh(focus);
}

void ResetLOD(engine::Component* component)
{
    if (auto* lod = dynamic_cast<LODManager*>(component))
        lod->Reset();
}

void InitializeLOD(engine::Component* component, std::vector<LODData>* levels, std::function<float()> height,
    std::function<glm::vec3()> focus)
{
    // The level list goes on as a bare pointer, while both callbacks are moved.
    if (auto* lod = dynamic_cast<LODManager*>(component))
        lod->Initialize(levels, std::move(height), std::move(focus));
}

} // namespace CameraStreaming
