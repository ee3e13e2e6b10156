// The tracked asset loads of QNodalBehaviour.

#include "QNodalBehaviour.h"

#include <algorithm>

namespace {
// Shared by a load's two wrappers: which request they belong to, and whether it has finished
// (a facade may fail a load inside the call that starts it).
struct LoadCell {
    const void* request = nullptr;
    bool finished = false;
};

// Wraps a caller's action: bound to the behaviour (a destroyed one hears nothing); the load
// leaves the list before the action runs.
template <class... Args>
std::function<void(Args...)> Wrap(engine::Handle<QNodalBehaviour> self, std::shared_ptr<LoadCell> cell,
    std::function<void(Args...)> action, void (*untrack)(QNodalBehaviour&, const void*))
{
    return [self, cell, action = std::move(action), untrack](Args... args) {
        cell->finished = true;
        QNodalBehaviour* behaviour = self.Get();
        if (!behaviour)
            return;
        untrack(*behaviour, cell->request);
        if (action)
            action(std::forward<Args>(args)...);
    };
}
} // namespace

template <class TStart, class... TActions>
QNodalBehaviour::LoadingRequest QNodalBehaviour::TrackLoad(
    const std::string& assetName, TStart start, TActions... actions)
{
    IXResourceLoader* loader = IXResourceLoader::Current();
    if (!loader) {
        engine::LogError("XResourceManager is null! Asset is not loaded : " + assetName, GetName());
        return nullptr;
    }
    auto cell = std::make_shared<LoadCell>();
    auto untrack = +[](QNodalBehaviour& b, const void* request) { b.UntrackLoad(request); };
    engine::Handle<QNodalBehaviour> self(this);
    LoadingRequest request = start(*loader, Wrap(self, cell, std::move(actions), untrack)...);
    if (!request)
        return nullptr;
    cell->request = request.get();
    if (cell->finished || !loader->IsRequestActive(request))
        return request;
    // Loads the loader dropped without a callback (cancelled elsewhere) leave the list in a sweep
    // once it has doubled since the last one, and whenever it is read.
    if (m_ListXLoadingRequest.size() >= m_LoadSweepSize) {
        SweepDroppedLoads();
        m_LoadSweepSize = std::max<size_t>(16, m_ListXLoadingRequest.size() * 2);
    }
    m_LoadIndex[request.get()] = m_ListXLoadingRequest.size();
    m_ListXLoadingRequest.push_back(request);
    return request;
}

void QNodalBehaviour::UntrackLoad(const void* request)
{
    auto found = m_LoadIndex.find(request);
    if (found == m_LoadIndex.end())
        return;
    const size_t at = found->second;
    m_LoadIndex.erase(found);
    // The list's order means nothing: the last entry fills the gap.
    if (at + 1 != m_ListXLoadingRequest.size()) {
        m_ListXLoadingRequest[at] = std::move(m_ListXLoadingRequest.back());
        m_LoadIndex[m_ListXLoadingRequest[at].get()] = at;
    }
    m_ListXLoadingRequest.pop_back();
}

void QNodalBehaviour::SweepDroppedLoads() const
{
    IXResourceLoader* loader = IXResourceLoader::Current();
    if (!loader)
        return;
    std::erase_if(m_ListXLoadingRequest, [loader](const LoadingRequest& r) { return !loader->IsRequestActive(r); });
    m_LoadIndex.clear();
    for (size_t i = 0; i < m_ListXLoadingRequest.size(); ++i)
        m_LoadIndex[m_ListXLoadingRequest[i].get()] = i;
}

const std::vector<QNodalBehaviour::LoadingRequest>& QNodalBehaviour::TrackedLoadingRequests() const
{
    SweepDroppedLoads();
    return m_ListXLoadingRequest;
}

void QNodalBehaviour::ClearTrackedLoads()
{
    m_ListXLoadingRequest.clear();
    m_LoadIndex.clear();
    m_LoadSweepSize = 16;
}

QNodalBehaviour::LoadingRequest QNodalBehaviour::LoadPrefabAsync(const std::string& assetName,
    std::function<void(engine::Node*)> onLoaded, IXResourceLoader::Action onFailed, LoadingPriority priority)
{
    return TrackLoad(
        assetName,
        [&](IXResourceLoader& loader, auto loaded, auto failed) {
            return loader.LoadPrefabAsync(assetName, std::move(loaded), std::move(failed), priority);
        },
        std::move(onLoaded), std::move(onFailed));
}

QNodalBehaviour::LoadingRequest QNodalBehaviour::LoadJsonAsync(const std::string& assetName,
    std::function<void(const std::string&)> onLoaded, IXResourceLoader::Action onFailed, LoadingPriority priority)
{
    return TrackLoad(
        assetName,
        [&](IXResourceLoader& loader, auto loaded, auto failed) {
            return loader.LoadJsonAsync(assetName, std::move(loaded), std::move(failed), priority);
        },
        std::move(onLoaded), std::move(onFailed));
}

QNodalBehaviour::LoadingRequest QNodalBehaviour::LoadSceneAsync(const std::string& assetName,
    IXResourceLoader::Action onLoaded, IXResourceLoader::Action onFailed, bool isAdditive, LoadingPriority priority)
{
    return TrackLoad(
        assetName,
        [&](IXResourceLoader& loader, auto loaded, auto failed) {
            return loader.LoadSceneAsync(assetName, std::move(loaded), std::move(failed), isAdditive, priority);
        },
        std::move(onLoaded), std::move(onFailed));
}

QNodalBehaviour::LoadingRequest QNodalBehaviour::LoadLuaAsync(const std::string& assetName,
    std::function<void(const std::vector<uint8_t>&)> onLoaded, IXResourceLoader::Action onFailed,
    LoadingPriority priority)
{
    return TrackLoad(
        assetName,
        [&](IXResourceLoader& loader, auto loaded, auto failed) {
            return loader.LoadLuaAsync(assetName, std::move(loaded), std::move(failed), priority);
        },
        std::move(onLoaded), std::move(onFailed));
}

QNodalBehaviour::LoadingRequest QNodalBehaviour::LoadScriptableObjectAsync(const std::string& assetName,
    std::function<void(std::shared_ptr<services::DataAsset>)> onLoaded, IXResourceLoader::Action onFailed,
    LoadingPriority priority)
{
    return TrackLoad(
        assetName,
        [&](IXResourceLoader& loader, auto loaded, auto failed) {
            return loader.LoadScriptableObjectAsync(assetName, std::move(loaded), std::move(failed), priority);
        },
        std::move(onLoaded), std::move(onFailed));
}

void QNodalBehaviour::CancelLoadingRequest(const LoadingRequest& request)
{
    if (!request)
        return;
    if (!m_LoadIndex.count(request.get()))
        return;
    UntrackLoad(request.get());
    if (IXResourceLoader* loader = IXResourceLoader::Current())
        loader->CancelLoadingRequest(request);
}

void QNodalBehaviour::CancelAllLoadingRequest()
{
    std::vector<LoadingRequest> requests;
    requests.swap(m_ListXLoadingRequest);
    ClearTrackedLoads();
    if (IXResourceLoader* loader = IXResourceLoader::Current())
        for (const LoadingRequest& request : requests)
            loader->CancelLoadingRequest(request);
}
