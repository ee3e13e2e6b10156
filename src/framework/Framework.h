#pragma once
// Base of the root object: manager id 0 and the frame hooks (each does nothing until set).

#include "QMgrBehaviour.h"

#include <functional>

class Framework : public QMgrBehaviour {
public:
    std::function<void()> OnUpdateEvent = [] {};
    std::function<void()> OnFixedUpdateEvent = [] {};
    std::function<void()> OnLateUpdateEvent = [] {};
    std::function<void()> OnGUIEvent = [] {};
    std::function<void()> OnDestroyEvent = [] {};
    std::function<void()> OnApplicationQuitEvent = [] {};

    int ManagerId() const override { return 0; }
    // The root runs its hook instead of the behaviour destroy steps, and still removes the handlers
    // and requests it started, so nothing calls back into a destroyed root.
    void OnDestroy() override
    {
        if (OnDestroyEvent)
            OnDestroyEvent();
        UnRegisterAllEvent();
        StopAllHttpRequest();
    }
    virtual void OnSingletonInit() {}
    // Called by the host runner when the application quits.
    void OnApplicationQuit()
    {
        if (OnApplicationQuitEvent)
            OnApplicationQuitEvent();
    }

protected:
    void Update() override
    {
        if (OnUpdateEvent)
            OnUpdateEvent();
    }
    void FixedUpdate() override
    {
        if (OnFixedUpdateEvent)
            OnFixedUpdateEvent();
    }
    void LateUpdate() override
    {
        if (OnLateUpdateEvent)
            OnLateUpdateEvent();
    }
};
