#pragma once
// Find-or-create singletons. Plain objects live as services of the current world (made once under
// a lock, then OnSingletonInit); behaviours live on nodes at a fixed hierarchy path.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <mutex>
#include <string>
#include <string_view>

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

// Hierarchy path at which a singleton behaviour is created: declare in the class as
//   static constexpr std::string_view mPathInHierarchy = "[Event]/QMsgCenter";
template <class T>
concept HasSingletonPath = requires { T::mPathInHierarchy; };

template <class T>
class SingletonProperty {
public:
    static T* Instance()
    {
        engine::World* world = engine::World::Current();
        if (!world)
            return nullptr;
        // Fast path without the lock: the lock only guards the lazy creation.
        if (T* existing = world->FindService<T>())
            return existing;
        // Also during teardown: services are destroyed after the nodes that may still use them.
        static std::mutex lock;
        std::lock_guard<std::mutex> guard(lock);
        if (T* existing = world->FindService<T>())
            return existing;
        T& made = world->Service<T>();
        if constexpr (std::is_base_of_v<ISingleton, T>)
            made.OnSingletonInit();
        return &made;
    }
};

template <class T>
class Singleton : public ISingleton {
public:
    static T* Instance() { return SingletonProperty<T>::Instance(); }
    void OnSingletonInit() override {}
};

class NodalSingletonCreator {
public:
    // None for an empty path; otherwise walks top-level node, then direct children by name,
    // creating missing segments when build is set.
    static engine::Node* FindNode(std::string_view path, bool build, bool dontDestroy);

    template <class T>
    static T* CreateComponentOnNode(std::string_view path, bool dontDestroy)
    {
        engine::World& world = engine::CurrentWorld();
        engine::Node* node = FindNode(path, true, dontDestroy);
        if (!node) {
            node = world.CreateNode("Singleton of " + engine::SimpleTypeName<T>());
            if (dontDestroy)
                node->MarkDontDestroyOnLoad();
        }
        return node->AddComponent<T>();
    }

    template <class T>
    static T* CreateNodalSingleton()
    {
        engine::World& world = engine::CurrentWorld();
        T* result = nullptr;
        for (T* found : world.FindComponents<T>(true))
            if (!found->IsDestroyPending()) {
                result = found;
                break;
            }
        if (!result) {
            if constexpr (HasSingletonPath<T>) {
                result = CreateComponentOnNode<T>(T::mPathInHierarchy, true);
            } else {
                engine::Node* node = world.CreateNode(engine::SimpleTypeName<T>());
                node->MarkDontDestroyOnLoad();
                result = node->AddComponent<T>();
            }
        }
        if constexpr (requires(T& t) { t.OnSingletonInit(); })
            result->OnSingletonInit();
        return result;
    }
};

// The stored singleton behaviour of the current world; made on first use.
template <class T>
class NodalSingletonProperty {
public:
    static T* Instance()
    {
        engine::World* world = engine::World::Current();
        if (!world)
            return nullptr;
        Slot& slot = world->Service<Slot>();
        if (T* existing = slot.instance.Get(); existing && !existing->IsDestroyPending())
            return existing;
        if (world->IsShuttingDown())
            return nullptr;
        T* made = NodalSingletonCreator::CreateNodalSingleton<T>();
        slot.instance = made;
        return made;
    }
    static void Dispose()
    {
        engine::World* world = engine::World::Current();
        if (!world)
            return;
        Slot& slot = world->Service<Slot>();
        if (T* existing = slot.instance.Get())
            world->Destroy(existing->GetNode());
        slot.instance.Reset();
    }

private:
    struct Slot {
        engine::Handle<T> instance;
    };
};
