/*
 * Builds the scene the camera tests run in and drives it by hand, since the world only advances
 * when Step is called. Requests travel through Send as message-centre events and are answered
 * before it returns, while touches and keys queued on the injector are followed by a Step to take
 * effect. Configure joins the two ends: it sends a configuration, then looks up the controller
 * registered under that camera name.
 */
#pragma once
// A stepped world with a main camera, the camera manager and an input injector.

#include "services/camera/CameraManager.h"
#include "services/camera/TBOrbitExtends.h"

#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct CameraFixture : ::testing::Test {
    static constexpr float kDt = 0.05f;
    engine::World world;
    engine::LogCapture log;
    engine::InputInjector inject { world };
    engine::Node* cameraNode = nullptr;
    engine::Camera* camera = nullptr;
    CameraManager* manager = nullptr;

    void SetUp() override
    {
        RegisterFrameworkClasses();
        cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        camera = cameraNode->AddComponent<engine::Camera>();
        manager = Keystone::Instance()->CreateManager<CameraManager>();
        ASSERT_NE(manager, nullptr);
        // Matches the designHeight of 1080 in PlainConfig. Tests of refused resolutions expect to
        // find these numbers unchanged.
        engine::Screen::Of(world).SetResolution(1920, 1080);
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(kDt);
    }
    void Send(QEventIDCamera id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    bool HasError(const std::string& text) const { return log.Has(engine::LogType::Error, text); }

    // A configuration that leaves the touch controller easy to reason about.
    static std::shared_ptr<CameraConfig> PlainConfig(std::string name = "")
    {
        auto c = std::make_shared<CameraConfig>();
        c->cameraObjName = std::move(name);
        c->nearClipPlane = 1;
        c->farClipPlane = 1000;
        c->yawSensitivity = 0.1f;
        c->pitchSensitivity = 0.1f;
        c->pinchZoomSensitivity = 2;
        c->panningSensitivity = 0.5f;
        c->designHeight = 1080;
        c->minPitch = -20;
        c->maxPitch = 80;
        c->clampPitchAngle = true;
        c->originalPitch = 30;
        return c;
    }
    CameraController* Configure(std::shared_ptr<CameraConfig> config)
    {
        // The configuration must not be null, because its camera name is read after the event has
        // been sent.
        Send(QEventIDCamera::SetCameraConfig, config);
        return manager->GetCameraController(config->cameraObjName);
    }
    // A one-frame drag of the given fingers by delta, down and up in frames of their own.
    void Drag(std::initializer_list<int> ids, glm::vec2 from, glm::vec2 delta)
    {
        // Fingers stand 200 pixels apart and shift by the same delta, so their gap stays constant
        // and a two-finger drag carries no pinch. The offset restarts in each phase to release a
        // finger where it was moved to. The call takes three frames, 0.15 s.
        float offset = 0;
        for (int id : ids)
            inject.TouchDown(id, from + glm::vec2(offset, 0)), offset += 200;
        Step();
        offset = 0;
        for (int id : ids)
            inject.TouchMove(id, from + glm::vec2(offset, 0) + delta), offset += 200;
        Step();
        offset = 0;
        for (int id : ids)
            inject.TouchUp(id, from + glm::vec2(offset, 0) + delta), offset += 200;
        Step();
    }
};
