#pragma once
// Singleton bases of the application core: SkeinSingletion<T> for plain objects, built once per
// world through T's non-public parameterless constructor (T befriends SkeinSingletion<T>), and
// SkeinNodalSingletion<T> for components, found in the scene or created on a node that survives
// scene loads.

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <memory>
#include <type_traits>

namespace CORVID::SkeinCore {

template <class T> class SkeinSingletion {
public:
    // None, with "Non-public ctor() not found!", for a class that can be built by anyone.
    static T* Instance()
    {
        engine::World* world = engine::World::Current();
        if (!world)
            return nullptr;
        auto& slot = world->Service<Slot>();
        if (!slot.instance) {
            if constexpr (std::is_default_constructible_v<T>) {
                engine::LogError("Non-public ctor() not found!");
                return nullptr;
            } else {
                slot.instance.reset(new T()); // private constructor: only this friend can call it
            }
        }
        return slot.instance.get();
    }

protected:
    SkeinSingletion() = default;

private:
    struct Slot {
        std::unique_ptr<T> instance;
    };
};

template <class T> class SkeinNodalSingletion : public engine::Component {
public:
    static T* Instance()
    {
        engine::World* world = engine::World::Current();
        if (!world)
            return nullptr;
        auto& slot = world->Service<Slot>();
        if (T* existing = slot.instance.Get())
            return existing;
        std::vector<T*> found;
        for (T* t : world->FindComponents<T>(true))
            if (!t->IsDestroyPending())
                found.push_back(t);
        const std::string name = engine::SimpleTypeName<T>();
        T* instance = nullptr;
        if (found.size() > 1) {
            engine::LogInfo("当前场景中已经有" + name);
            instance = found.front();
        } else if (found.empty()) {
            engine::Node* node = nullptr;
            for (engine::Node* root : world->RootNodes())
                if (root->GetName() == name && !root->IsDestroyed()) {
                    node = root;
                    break;
                }
            if (!node)
                node = world->CreateNode(name);
            instance = node->AddComponent<T>();
            node->MarkDontDestroyOnLoad();
        } else {
            engine::LogInfo("当前脚本" + name + "单例已经存在");
            instance = found.front();
        }
        slot.instance = instance;
        return instance;
    }

protected:
    void OnDestroy() override
    {
        if (auto* slot = GetNode()->GetWorld().template FindService<Slot>(); slot && slot->instance.Key() == this)
            slot->instance.Reset();
    }

private:
    struct Slot {
        engine::Handle<T> instance;
    };
};

} // namespace CORVID::SkeinCore
