/*
 * Blends volume settings for the renderer: volumes register while enabled, and the stack turns a
 * list of them into one set of values per component type. Each update starts again from the
 * defaults, so an override vanishes once its volume is no longer in the list.
 */
#include "Volume.h"

#include "Renderer.h"

#include "engine/World.h"

#include <algorithm>

namespace engine {

void Volume::OnEnable()
{
    GetWorld().Service<Renderer>().RegisterVolume(this);
}
void Volume::OnDisable()
{
    GetWorld().Service<Renderer>().UnregisterVolume(this);
}

void VolumeStack::Update(const std::vector<Volume*>& volumes)
{
    std::vector<Volume*> ordered;
    for (Volume* v : volumes)
        if (v->sharedProfile)
            ordered.push_back(v);
    // Ascending order lets a higher priority write last and win; the stable sort keeps list order
    // between equal priorities, so the later one wins.
    std::stable_sort(ordered.begin(), ordered.end(), [](Volume* a, Volume* b) { return a->priority < b->priority; });
    for (Volume* v : ordered)
        for (const auto& [type, entry] : v->sharedProfile->Components())
            if (!m_Components.count(type))
                m_Components[type] = { entry.factory(), entry.factory };
    for (auto& [type, entry] : m_Components) {
        auto defaults = entry.factory();
        // Values are written into the existing component, so pointers handed out by GetComponent
        // stay valid across updates.
        const auto& target = entry.component->Parameters();
        for (size_t i = 0; i < target.size(); ++i)
            target[i]->CopyValueFrom(*defaults->Parameters()[i]);
        for (Volume* v : ordered) {
            auto it = v->sharedProfile->Components().find(type);
            if (it == v->sharedProfile->Components().end() || !it->second.component->active)
                continue;
            const auto& source = it->second.component->Parameters();
            for (size_t i = 0; i < target.size() && i < source.size(); ++i)
                if (source[i]->overrideState)
                    target[i]->CopyValueFrom(*source[i]);
        }
    }
}

} // namespace engine
