#pragma once
// A piece of behaviour on a node. The world calls the hooks: Awake when added to an active node (or
// at the node's first activation), OnEnable/OnDisable with active-and-enabled, Start once before the
// first Update, and OnDestroy when destroyed.

#include "Object.h"
#include "Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Node;
class World;

class Component : public Object {
public:
    Node* GetNode() const { return m_Node; }
    World& GetWorld() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return m_Awoken; }

    // Runs the routine at once up to its first wait; it stops when this component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;
    void RunAwake();
    void RefreshEnabledState();

    // The flags first: they fill the room Object leaves after its own.
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableCalled = false;
    bool m_HadRoutines = false; // once it started one: only then can a destroy have any to stop
    Node* m_Node = nullptr; // the owning node outlives its components
    size_t m_LiveIndex = SIZE_MAX; // its entry in the world's update list, once awake
};

} // namespace engine
