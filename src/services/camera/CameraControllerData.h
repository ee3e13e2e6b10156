#pragma once
// Bodies of the camera events: each names the camera controller it is for ("" is the main
// camera's), and the move request, resolution, and level-of-detail binding records.

#include "engine/physics/RaycastHit.h"

#include "framework/JsonRecord.h"
#include "framework/QBody.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

namespace Trellis::Runtime {
struct LODData;
}

struct CameraControllerData : QRecord {
    std::string cameraObjName;

    CameraControllerData() = default;
    explicit CameraControllerData(const char* name)
        : cameraObjName(name ? name : "")
    {
    }
    explicit CameraControllerData(std::string name)
        : cameraObjName(std::move(name))
    {
    }

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("cameraObjName", &CameraControllerData::cameraObjName) };
    }
};

// Tap actions are shared objects: removing one matches the object that was added.
using RaycastHitAction = std::shared_ptr<const std::function<void(const engine::RaycastHit&)>>;
using RaycastMissAction = std::shared_ptr<const std::function<void()>>;

struct CameraActionData : CameraControllerData {
    RaycastMissAction action;
    CameraActionData() = default;
    CameraActionData(RaycastMissAction a, std::string name = "")
        : CameraControllerData(std::move(name))
        , action(std::move(a))
    {
    }
};

struct CameraRaycastHitActionData : CameraControllerData {
    RaycastHitAction action;
    CameraRaycastHitActionData() = default;
    CameraRaycastHitActionData(RaycastHitAction a, std::string name = "")
        : CameraControllerData(std::move(name))
        , action(std::move(a))
    {
    }
};

struct CameraEnabledData : CameraControllerData {
    bool enabled = false;
    CameraEnabledData() = default;
    CameraEnabledData(bool e, std::string name = "")
        : CameraControllerData(std::move(name))
        , enabled(e)
    {
    }
};

struct CameraIndexData : CameraControllerData {
    int index = 0; // a culling mask
};

struct DynamicSceneManagerData : CameraControllerData {
    engine::Handle<engine::Component> dsm; // a DynamicSceneManager
    DynamicSceneManagerData() = default;
    DynamicSceneManagerData(engine::Handle<engine::Component> manager, std::string name = "")
        : CameraControllerData(std::move(name))
        , dsm(std::move(manager))
    {
    }
};

struct RaycastLayerMaskData : CameraControllerData {
    int layerMask = 0;
};

struct AddComponentData : CameraControllerData {
    // Finds the component of the type on a node, and adds one; either may be unset.
    std::function<engine::Component*(engine::Node&)> find;
    std::function<engine::Component*(engine::Node&)> add;
    std::function<void(engine::Component*)> OnAdded;

    template <class T>
    static std::shared_ptr<AddComponentData> Of(std::function<void(engine::Component*)> onAdded, std::string name = "")
    {
        auto data = std::make_shared<AddComponentData>();
        data->cameraObjName = std::move(name);
        data->find = [](engine::Node& n) -> engine::Component* { return n.GetComponent<T>(); };
        data->add = [](engine::Node& n) -> engine::Component* { return n.AddComponent<T>(); };
        data->OnAdded = std::move(onAdded);
        return data;
    }
};

struct ScreenResolutionData : QRecord {
    int width = 0;
    int height = 0;
    float scale = 0.0f;
    ScreenResolutionData() = default;
    ScreenResolutionData(int w, int h, float s)
        : width(w)
        , height(h)
        , scale(s)
    {
    }
};

// A camera move request: look at `position` from `distance` (for the orbit: the new pivot).
struct CameraAnimationData : QRecord {
    glm::vec3 position { 0.0f };
    glm::vec3 rotation { 0.0f }; // x pitch, y yaw, z ignored
    float distance = 0.0f;
    float maxZoomDistance = 0.0f; // back-out distance, 0 = the controller's choice; written back
    float time = 0.5f;
    std::function<void()> onFinished;
    bool bSaveData = true;
    std::string cameraObjName;
};

struct BindLODData : QRecord {
    std::string cameraObjName;
    engine::Handle<engine::Component> manager; // a LODManager
    std::shared_ptr<std::vector<Trellis::Runtime::LODData>> arrayLODData; // none = no data
};
