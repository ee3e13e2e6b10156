#include "XAutoUnload.h"

#include "XResourceManager.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace Trellis::Runtime {

XAutoUnload::~XAutoUnload()
{
    // A copy destroyed before it was ever active gets no destroy hook; it still gives back.
    Release();
}

void XAutoUnload::Initialize(const std::string& assetName)
{
    if (m_bInit) {
        std::string text = "XAutoDispose on {0} has been initialized.";
        text.replace(text.find("{0}"), 3, assetName);
        engine::LogError(text);
        return;
    }
    m_AssetName = assetName;
    m_bInit = true;
}

void XAutoUnload::OnDestroy()
{
    Release();
}

void XAutoUnload::Release()
{
    if (!m_bInit || m_Released)
        return;
    m_Released = true;
    engine::World* world = engine::World::Current();
    if (!world || world->IsShuttingDown())
        return;
    if (XResourceManager* manager = XResourceManager::Instance())
        manager->UnloadAsset(m_AssetName);
}

} // namespace Trellis::Runtime
