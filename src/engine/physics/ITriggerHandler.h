#pragma once
// Implemented by components that hear the trigger contacts of the colliders on their node: the
// physics step calls them when another collider starts and stops overlapping one of those.

namespace engine {

class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

} // namespace engine
