/*
 * Sends camera events to the manager and checks what they do to its controllers, the screen, the
 * camera and the log. Most checks follow the event directly; the world is stepped only where the
 * result depends on a frame, such as a deferred destroy or a held key. Refusals are checked twice
 * where possible, by the exact error text and by state that must stay as it was.
 */
#include "CameraFixture.h"

#include "framework/JsonRecord.h"

#include <fstream>
#include <sstream>

#include "services/streaming/DynamicSceneManager.h"

#include <cmath>

using namespace engine;

TEST_F(CameraFixture, ConfigWithoutNameRegistersTheMainController)
{
    auto config = PlainConfig();
    Send(QEventIDCamera::SetCameraConfig, config);
    CameraController* c = manager->CurrentCameraController();
    ASSERT_NE(c, nullptr);
    // The empty camera name is the key of the main controller, which wraps the fixture's camera.
    EXPECT_EQ(manager->GetCameraController(""), c);
    EXPECT_EQ(c->Camera(), camera);
    EXPECT_EQ(manager->GetAllCameraController().size(), 1u);
}

TEST_F(CameraFixture, NoControllerYetIsReported)
{
    // Asking for the current controller while none is registered returns null and also logs an
    // error, so a mere query is visible in the log.
    EXPECT_EQ(manager->CurrentCameraController(), nullptr);
    EXPECT_TRUE(HasError("No camera controllers found!"));
    auto move = std::make_shared<CameraAnimationData>();
    move->cameraObjName = "Other";
    Send(QEventIDCamera::MoveCameraToPositionZoom, move);
    EXPECT_TRUE(HasError("Camera is not found! Other"));
    // A body of the wrong type is reported just like a missing configuration.
    Send(QEventIDCamera::SetCameraConfig, std::string("not a config"));
    EXPECT_TRUE(HasError("CameraConfig is null!"));
}

TEST_F(CameraFixture, ScreenResolutionChangeScalesTheSize)
{
    Configure(PlainConfig());
    // Both sides are scaled: 1920 * 0.5 = 960 and 1080 * 0.5 = 540. The aspect stays 16:9, and the
    // field of view stays at 60.
    Send(QEventIDCamera::ChangeScreenResolution, std::make_shared<ScreenResolutionData>(1920, 1080, 0.5f));
    EXPECT_EQ(Screen::Of(world).Width(), 960);
    EXPECT_EQ(Screen::Of(world).Height(), 540);
    EXPECT_TRUE(log.Has(LogType::Info, "Change screen resolution to 960 : 540"));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

    // A zero width refuses the whole request, so the width of 960 from the step before must
    // survive.
    Send(QEventIDCamera::ChangeScreenResolution, std::make_shared<ScreenResolutionData>(0, 1080, 1.0f));
    EXPECT_TRUE(
        HasError("ChangeScreenResolution : Width or Height or Scale must be greater than 0! ScreenResolutionData"));
    EXPECT_EQ(Screen::Of(world).Width(), 960);

    // A bare vector is reported as an error but still applied, with fractions cut off: 2048.7
    // becomes 2048. The aspect drops from 16:9 to 4:3 and the expected field of view rises to 80,
    // which equals 60 * (16/9) / (4/3).
    Send(QEventIDCamera::ChangeScreenResolution, glm::vec2(2048.7f, 1536.2f));
    EXPECT_TRUE(HasError("ScreenResolutionData is null! Transform to the type Vector2."));
    EXPECT_EQ(Screen::Of(world).Width(), 2048);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
}

TEST_F(CameraFixture, ResolutionChangeBeforeAnyConfigIsRefused)
{
    // A valid request, refused only because no controller exists yet; the screen keeps the
    // fixture's width.
    Send(QEventIDCamera::ChangeScreenResolution, std::make_shared<ScreenResolutionData>(1920, 1080, 0.5f));
    EXPECT_TRUE(HasError("Current camera controller is null! Need set camera config first."));
    EXPECT_EQ(Screen::Of(world).Width(), 1920);
}

TEST_F(CameraFixture, ControllerOfADestroyedCameraIsDropped)
{
    Node* second = world.CreateNode("Cam2");
    second->AddComponent<Camera>();
    CameraController* c = Configure(PlainConfig("Cam2"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Camera()->GetNode(), second);
    // Destroy is deferred to the end of a frame, so the camera is gone only after the world has
    // stepped.
    world.Destroy(second);
    Step(2);
    auto move = std::make_shared<CameraAnimationData>();
    move->cameraObjName = "Cam2";
    // Clears what was logged so far, so that the error found below can only come from the move
    // request.
    log.Clear();
    Send(QEventIDCamera::MoveCameraToPositionDirectly, move);
    EXPECT_TRUE(HasError("Camera is not found! Cam2"));
    // The dropped controller was current: it is forgotten, and none stands in.
    EXPECT_EQ(manager->CurrentCameraController(), nullptr);
    Configure(PlainConfig());
    EXPECT_EQ(manager->CurrentCameraController(), manager->GetCameraController(""));
}

TEST_F(CameraFixture, ChangingTheCurrentControllerSwitchesTouchControl)
{
    Node* second = world.CreateNode("Cam2");
    second->AddComponent<Camera>();
    CameraController* main = Configure(PlainConfig());
    CameraController* other = Configure(PlainConfig("Cam2"));
    // The body is the plain camera name. Touch control has to move with the current controller:
    // the old one is disabled, or two controllers would answer the same fingers.
    Send(QEventIDCamera::ChangeCurrentCameraController, std::string("Cam2"));
    EXPECT_FALSE(main->TBGisRoaming()->IsEnabled());
    EXPECT_TRUE(other->TBGisRoaming()->IsEnabled());
    EXPECT_EQ(manager->CurrentCameraController(), other);
}

TEST_F(CameraFixture, TapActionsBeforeTheConfigAreRefusedAndAConfigDropsThem)
{
    auto hit = std::make_shared<const std::function<void(const RaycastHit&)>>([](const RaycastHit&) {});
    Send(QEventIDCamera::AddRaycastSuccessAction, std::make_shared<CameraRaycastHitActionData>(hit));
    EXPECT_TRUE(HasError("Camera is not found! "));
    CameraController* c = Configure(PlainConfig());
    Send(QEventIDCamera::AddRaycastSuccessAction, std::make_shared<CameraRaycastHitActionData>(hit));
    EXPECT_EQ(c->Raycast()->SuccessActionCount(), 1u);
    // The count is read through the same pointer after the second configuration, so a known camera
    // keeps its controller and loses only its tap actions.
    Configure(PlainConfig());
    EXPECT_EQ(c->Raycast()->SuccessActionCount(), 0u);
}

TEST_F(CameraFixture, DirectMoveGlidesInTheSameFrame)
{
    auto config = PlainConfig();
    CameraController* c = Configure(config);
    Step();
    // Without smoothing the camera has to reach the ideal pose within one frame, which is what the
    // distance check after the next step relies on.
    c->TBGisRoaming()->smoothPanning = false;
    c->TBGisRoaming()->smoothMotion = false;
    auto move = std::make_shared<CameraAnimationData>();
    move->position = { 0, 0, 100 };
    move->rotation = { 30, 0, 0 };
    move->time = 0;
    int finished = 0;
    move->onFinished = [&] { ++finished; };
    Send(QEventIDCamera::MoveCameraToPositionDirectly, move);
    // With a time of 0 the finish action has already run, once, when the event returns; no frame
    // has been stepped since the request.
    EXPECT_EQ(finished, 1);
    Step();
    EXPECT_NEAR(glm::length(cameraNode->GetPosition() - c->TBGisRoaming()->IdealPosition()), 0.0f, 1e-4);
    // Needs no body: it stores the pose of the current controller. The saved position is compared
    // exactly with the ideal one, not with the camera node's.
    Send(QEventIDCamera::SaveCameraPositionData);
    ASSERT_NE(c->LastCameraPositionData(), nullptr);
    EXPECT_EQ(c->LastCameraPositionData()->position, c->TBGisRoaming()->IdealPosition());
}

TEST_F(CameraFixture, KeysMoveTheCameraAlongItsView)
{
    auto config = PlainConfig();
    config->axisMoveEnabled = true;
    config->axisMoveSpeed = 100;
    config->axisMoveAccelerate = 4;
    // A pitch of 0 keeps the view level, so that the W key moves the camera along z alone and one
    // coordinate is enough to check.
    config->originalPitch = 0;
    CameraController* c = Configure(config);
    Step();
    glm::vec3 start = c->TBGisRoaming()->IdealPosition();
    inject.KeyDown(KeyCode::W);
    Step();
    // 100 units/s * 0.5 panning * 1 ratio * 0.05 s
    EXPECT_NEAR(c->TBGisRoaming()->IdealPosition().z - start.z, 2.5f, 1e-4);
    // Left shift multiplies the frame's step by axisMoveAccelerate: 2.5 * 4 = 10, added to the 2.5
    // already travelled gives 12.5.
    inject.KeyDown(KeyCode::LeftShift);
    Step();
    EXPECT_NEAR(c->TBGisRoaming()->IdealPosition().z - start.z, 12.5f, 1e-4);
    // Both keys are still held down here, so the camera standing still can only come from the
    // switch.
    Send(QEventIDCamera::SetAxisMoveEnabled, std::make_shared<CameraEnabledData>(false));
    Step();
    EXPECT_NEAR(c->TBGisRoaming()->IdealPosition().z - start.z, 12.5f, 1e-4);
}

TEST_F(CameraFixture, StreamingManagerIsBoundToTheControllersRefresh)
{
    Configure(PlainConfig());
    Node* holder = world.CreateNode("Streaming");
    auto* dsm = holder->AddComponent<Trellis::Runtime::DynamicSceneManager>();
    Send(QEventIDCamera::BindDynamicSceneManager, std::make_shared<DynamicSceneManagerData>(Handle<Component>(dsm)));
    // Binding gives the streaming manager a refresh callable, which tests as true once it is set.
    EXPECT_TRUE(bool(dsm->AutoRefresh()));
    // Here the body has the right type but holds an empty handle, which gets an error of its own,
    // unlike the wrong body type sent next.
    Send(QEventIDCamera::BindDynamicSceneManager, std::make_shared<DynamicSceneManagerData>());
    EXPECT_TRUE(HasError("Bind DynamicSceneManager is null"));
    Send(QEventIDCamera::BindLODManager, std::string("wrong body"));
    EXPECT_TRUE(HasError("BindLODData is null!"));
}

TEST_F(CameraFixture, ResolutionOutsideTheIntRangeIsRefused)
{
    Configure(PlainConfig());
    // The scaled width would be 2000000000 * 4 = 8000000000, above the largest 32-bit int,
    // 2147483647. It is refused with the same text as a size of zero.
    Send(QEventIDCamera::ChangeScreenResolution, std::make_shared<ScreenResolutionData>(2000000000, 1000, 4.0f));
    EXPECT_TRUE(
        HasError("ChangeScreenResolution : Width or Height or Scale must be greater than 0! ScreenResolutionData"));
    // NaN has to be caught before the conversion to int, which is undefined for it in C++. The
    // vector body takes the other route into the same check.
    Send(QEventIDCamera::ChangeScreenResolution, glm::vec2(std::nanf(""), 100.0f));
    EXPECT_EQ(Screen::Of(world).Width(), 1920);
    EXPECT_EQ(Screen::Of(world).Height(), 1080);
}

TEST_F(CameraFixture, SampleConfigurationsGiveBothControllerKinds)
{
    for (const char* name : { "roaming", "orbit" }) {
        // CV_SAMPLE_SOURCE must be a string macro supplied by the build. A file that cannot be
        // opened leaves the text empty.
        std::ifstream file(std::string(CV_SAMPLE_SOURCE) + "/CameraConfigs/" + name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        auto shared = std::make_shared<CameraConfig>();
        ASSERT_TRUE(ParseJsonRecord(text.str(), *shared)) << name;
        CameraController* c = Configure(shared);
        ASSERT_NE(c, nullptr) << name;
        Step(2);
        ASSERT_NE(c->TBGisRoaming(), nullptr) << name;
        // TBOrbitExtends derives from TBGisRoaming, so the roaming accessor returns both kinds and
        // only the cast tells them apart.
        bool orbit = dynamic_cast<TBOrbitExtends*>(c->TBGisRoaming()) != nullptr;
        EXPECT_EQ(orbit, std::string(name) == "orbit");
        EXPECT_TRUE(c->TBGisRoaming()->IsEnabled()) << name;
    }
    // Loading and stepping both samples must log no error at all; the dump shows the offending
    // entries on failure.
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();
}
