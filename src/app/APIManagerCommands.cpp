// The host command table: one handler per command number, registered at the creation of the
// manager. A handler converts the argument text and, as a rule, passes it on as one event.

#include "APICommandData.h"
#include "APIManager.h"
#include "CommandText.h"
#include "QuerySimStructureData.h"
#include "XFSMStateData.h"

#include "services/camera/CameraControllerData.h"

#include "framework/AudioManager.h"
#include "framework/JsonRecord.h"
#include "framework/LanguageId.h"

#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/Log.h"

#include <optional>
#include <string>

namespace {

// Says how a row's handler treats the argument text before sending the event. Text passes it on
// even when empty, Int and Float must parse, and None ignores it. TextRequired and JsonRequired
// refuse an empty text, while JsonOptional turns an empty text into an event without a body.
enum class Form { Text, TextRequired, Int, Float, None, JsonRequired, JsonOptional };

// One command passed on as one event; name: the handler's name where it differs from the
// command's; error: the failure text where the row names one.
struct ForwardRow {
    APICommand command;
    Form form;
    int eventId;
    // Its use depends on the form. TextRequired and JsonRequired log it as it stands, so their
    // rows must set it. Int puts it in front of the argument and falls back to IntError when it is
    // null. The other forms don't read it.
    const char* error = nullptr;
    const char* name = nullptr;
};

using C = APICommand;

// To add a plain command, add a row here; no handler code is needed. Two rows with the same
// command and the same name would keep only the first, since RegisterCommandListener refuses the
// second, but with different names both would run, in table order.
const ForwardRow kForwardRows[] = {
    // System and shell
    { C::SetServerUrl, Form::Text, 4000 },
    { C::SetUserData, Form::TextRequired, 6000, "Data is null!" },
    { C::OpenDefaultAlertDialog, Form::Text, 18001, nullptr, "CallDefaultAlertDialog" },
    // GIS overview, camera auto-track and organisation chart
    { C::MoveCameraToUnitProject, Form::Text, 9005 },
    { C::MoveCameraToTempBuilding, Form::Text, 9006 },
    { C::ShowGisLocation3D, Form::Int, 9014 },
    { C::ShowGisTunnelProgress, Form::Int, 9016 },
    { C::ShowGisTunnelRock, Form::Int, 9017 },
    { C::ShowGisTunnelRockText, Form::Int, 9018 },
    { C::ShowGisException, Form::Int, 9024 },
    { C::AddGisException, Form::Text, 9027 },
    { C::MoveCameraToGisException, Form::Int, 9028, "Parse int error!" },
    { C::ShowGisVideo, Form::Int, 9029 },
    { C::MoveCameraToGisVideo, Form::Int, 9032, "Parse int error!" },
    { C::APISetCameraAutoTrackEnabled, Form::Int, 9085 },
    { C::APISetCameraAutoTrackProgress, Form::Float, 9086 },
    { C::APISetCameraAutoTrackProgressWithTag, Form::Text, 9087 },
    { C::APISetCameraAutoTrackPath, Form::Int, 9088, "APISetCameraAutoTrackPathIndex can not parse to int. " },
    { C::APISetCameraAutoTrackSpeed, Form::Float, 9089 },
    { C::RefreshOrganizationData, Form::Text, 14001 },
    // Background music
    { C::APISetBGM, Form::Text, 9092 },
    { C::APISetBGMEnabled, Form::Int, 9093 },
    { C::APISetBGMProgress, Form::Float, 9094 },
    { C::APISetBGMMute, Form::Int, 9095, "APISetBGMVolume can not parse to int. " },
    { C::APIPauseBGM, Form::Int, 9096 },
    // Bridge, inspection and structure
    { C::ShowTerrain, Form::Int, 5002 },
    { C::APIChangeBridgeLocation, Form::Int, 10018 },
    { C::ShowInspection, Form::Int, 5003 },
    { C::ShowSubProjectSummary3D, Form::Int, 10030 },
    { C::APIRequestBridgeBimScheme, Form::Int, 10004 },
    { C::APISetTimelineStart, Form::Int, 10026 },
    { C::APISetTimelineEnd, Form::Int, 10027, nullptr, "APISetTimelinEnd" },
    { C::APISetTimelinePanelHeight, Form::Int, 10028 },
    { C::APIShowTimelinePanel, Form::Int, 10029 },
    { C::APIChangeStructureLocation, Form::Int, 17012, "APIChangeBIMStructureLocation can not parse to int. " },
    // Tunnel and geological prediction
    { C::ResetTunnelSwitchCamera, Form::Text, 11043 },
    { C::ResetTuunelSwitch3DUI, Form::Text, 11045 },
    { C::SwitchSubTunnelCameraPos, Form::Text, 11044 },
    { C::ShowTunnelProgress3DUI, Form::Text, 11047 },
    { C::ShowTunnelSecurity3DUI, Form::Text, 11048 },
    { C::ChangePerdictionPile, Form::Text, 11016 },
    { C::ChangePrediction, Form::Text, 11015, nullptr, "ChangePredictionStatue" },
    { C::ShowTunnelPredictionPart, Form::Text, 11049 },
    { C::ShowTunnelPrdiction3DUI, Form::Text, 11050 },
    // Site layout editor
    { C::AddNewBuildItem, Form::Text, 9046 },
    { C::CancleDragBuilding, Form::Text, 9055 },
    { C::OnScehemePlaneCallback, Form::Text, 9068 },
    { C::EnterBuildingEditorMode, Form::None, 9050 },
    { C::CancleBuildingEditorMode, Form::None, 9051 },
    { C::ExitBuildingEditorMode, Form::None, 9052 },
    { C::ChangeBuildingStep, Form::Text, 9067 },
    { C::ToggleBuildState, Form::Text, 9069 },
    { C::ShowBuilding3DProgressUI, Form::Text, 9083 },
    { C::ShowBuildingRoad, Form::Text, 9070 },
    // Site simulation
    { C::APISimAddStructure, Form::JsonRequired, 19013, "APISimAddStructure data is null!" },
    { C::APISimSelectStructure, Form::JsonOptional, 19018 },
    { C::APISimEditStructureDetail, Form::JsonRequired, 19017, "APISimEditStructureDetail dataStr is null!" },
    { C::APISimPathPointOperationDirection, Form::Int, 19037 },
    { C::APISimRemoveLastPoint, Form::None, 19038 },
    { C::APISimSaveScene, Form::None, 19039 },
    { C::APISimResetScene, Form::None, 19041 },
    { C::APISetCurrentTunnelRockLevel, Form::Int, 19020 },
    { C::APISimRemoveStructrue, Form::Text, 19019 },
    { C::APISimRemovePoints, Form::None, 19036 },
    { C::APISimMoveCameraToStructure, Form::Text, 19010 },
    { C::APISimRefreshTunnelProgress, Form::TextRequired, 19021, "APISimRefreshTunnelProgress dataStr is null!" },
    { C::APISimPlayStepAnimation, Form::Text, 19022 },
    { C::APISimStopStepAnimation, Form::None, 19023 },
    { C::APISimRequestTunnelProgress, Form::None, 19004 },
    { C::APISimPlayPrefabBuildingAnimation, Form::Text, 19054 },
    { C::APISimShowPrefabBuilding, Form::Int, 19057, "APISimShowBuilding can not parse to int. " },
    { C::APISimSetPrefabBuildingActive, Form::Text, 19058 },
    { C::APISimResetPrefabBuildingState, Form::None, 19059 },
    { C::APISimPlaceBuilding, Form::Text, 19024 },
    { C::APISimPlayBuildingAnimation, Form::Text, 19055 },
    { C::APISimRemoveBuilding, Form::Text, 19060 },
    { C::APISimDetectBuildingPlace, Form::Text, 19061 },
    // Simulation tunnel
    { C::APIRefreshSimTunnelDetailProgress, Form::Text, 19069 },
    { C::APIRefreshSimTunnelProcessAnim, Form::Text, 19070 },
    { C::APIRefreshSimTunnelRockLevel, Form::Text, 19071 },
};

// Application state commands whose data is the argument text; required: the error for an empty
// text, none when the text is unchecked.
struct StateRow {
    APICommand command;
    XFSMState state;
    const char* required = nullptr;
};

// The data stays text here, unlike InitializeGIS, which turns its argument into a bool and so has
// a handler of its own. The last five rows leave the check out, and for them an empty argument
// still changes the state.
const StateRow kStateRows[] = {
    { C::InitializeBIMBridge, XFSMState::BIMBridge, "dataStr is null!" },
    { C::InitializeBIMStructure, XFSMState::BIMStructure, "dataStr is null!" },
    { C::InitializeBIMTunnel, XFSMState::BIMTunnel, "Data is null!" },
    { C::InitializeBIMBeam, XFSMState::BIMBeam, "Data is null!" },
    { C::InitTrafficAssurance, XFSMState::TrafficAssurance },
    { C::InitTunnelPrediction, XFSMState::TunnelPrediction },
    { C::InitOrganization, XFSMState::Organization },
    { C::InitializeSim, XFSMState::Sim },
    { C::InitializeSimTunnel, XFSMState::SimTunnel },
};

// Builds the shared failure text: handler "ShowTerrain" with the argument "abc" gives "ShowTerrain
// can not parse to int. abc".
std::string IntError(const std::string& handler, const std::string& text)
{
    return handler + " can not parse to int. " + text;
}

// Tries the names first and then a number, and returns nothing if neither fits. Names must match
// exactly, including case. "Landscape" and "LandscapeLeft" give the same value, "5" gives the same
// as "AutoRotation", and "6" is refused because it lies outside 0 to 5.
std::optional<engine::ScreenOrientation> ParseOrientation(const std::string& text)
{
    // The platform's orientations: Unknown 0 and AutoRotation 5 besides the screen's own four.
    using O = engine::ScreenOrientation;
    static const std::pair<const char*, O> names[] = { { "Unknown", O(0) }, { "Portrait", O::Portrait },
        { "PortraitUpsideDown", O::PortraitUpsideDown }, { "LandscapeLeft", O::LandscapeLeft },
        { "Landscape", O::LandscapeLeft }, { "LandscapeRight", O::LandscapeRight }, { "AutoRotation", O(5) } };
    for (const auto& [name, value] : names)
        if (text == name)
            return value;
    // A number only when it is a member's.
    if (auto number = CommandText::ParseInt(text); number && *number >= 0 && *number <= 5)
        return O(*number);
    return std::nullopt;
}

// Works like ParseOrientation but without a range check, so "AddPath" gives that member and "42"
// gives the value 42. Only text that is neither a listed name nor a number yields nothing.
std::optional<XFSMStateSim> ParseSimState(const std::string& text)
{
    static const std::pair<const char*, XFSMStateSim> names[] = { { "Idle", XFSMStateSim::Idle },
        { "Roaming", XFSMStateSim::Roaming }, { "AddPath", XFSMStateSim::AddPath },
        { "EditPath", XFSMStateSim::EditPath }, { "AddBuilding", XFSMStateSim::AddBuilding } };
    for (const auto& [name, value] : names)
        if (text == name)
            return value;
    // Any number: the receiver decides what it does with one that is not a member.
    if (auto number = CommandText::ParseInt(text))
        return XFSMStateSim(*number);
    return std::nullopt;
}

} // namespace

// Fills the command table from the two row tables first, then adds the commands that need code of
// their own. The handlers capture this and are stored in the manager's own table, so they don't
// outlive the object they call. Nothing is sent while registering; events go out later, when a
// command is run.
void APIManager::RegisterAllCommands()
{
    // The owner is the manager for every command added here, so within this method two handlers of
    // one command differ by name alone.
    auto add = [this](APICommand command, std::string name, std::function<void(const std::string&)> fn) {
        RegisterCommandListener(command, { this, std::move(name), std::move(fn) });
    };
    // Wraps the state and its data in one record and sends it as an event, so the handlers never
    // switch the state themselves. The handlers below capture this local lambda by value, because
    // a reference to it would dangle once the method returns.
    auto changeState = [this](XFSMState state, QBody data) {
        SendEvent(QEventID::ChangeFSMState, QBody(XFSMStateData::Allocate(state, std::move(data))));
    };

    for (const ForwardRow& row : kForwardRows) {
        std::string name = row.name ? row.name : std::string(ToString(row.command));
        // The row and the name are copied into the handler. The name is a variable of this loop
        // pass and would be gone by the time a command arrives.
        add(row.command, name, [this, row, name](const std::string& text) {
            switch (row.form) {
            case Form::Text:
                SendEvent(row.eventId, QBody(text));
                return;
            case Form::TextRequired:
                if (text.empty()) {
                    engine::LogError(row.error);
                    return;
                }
                SendEvent(row.eventId, QBody(text));
                return;
            // With "12", ShowTerrain sends event 5002 with the integer 12. With "abc", it logs
            // through IntError and sends nothing, while MoveCameraToGisException logs its own
            // text, "Parse int error!abc". An empty text is not tested separately and goes to the
            // parser like any other.
            case Form::Int: {
                auto value = CommandText::ParseInt(text);
                if (!value) {
                    engine::LogError(row.error ? row.error + text : IntError(name, text));
                    return;
                }
                SendEvent(row.eventId, QBody(*value));
                return;
            }
            case Form::Float: {
                auto value = CommandText::ParseFloat(text);
                if (!value) {
                    engine::LogError(name + " can not parse to float. " + text);
                    return;
                }
                SendEvent(row.eventId, QBody(*value));
                return;
            }
            // The event goes out without a body, and the text isn't looked at, so stray arguments
            // can't make the command fail.
            case Form::None:
                SendEvent(row.eventId);
                return;
            case Form::JsonRequired:
            // Both JSON forms share the parsing and differ for an empty text alone: the optional
            // form sends its event without a body, so its receiver must cope with none, and the
            // required form logs the row's error.
            case Form::JsonOptional: {
                if (text.empty()) {
                    if (row.form == Form::JsonOptional)
                        SendEvent(row.eventId);
                    else
                        engine::LogError(row.error);
                    return;
                }
                // Each command gets a fresh record, which the event body then shares. A receiver
                // may hold on to it without a later command changing it.
                auto record = std::make_shared<QuerySimStructureData>();
                if (!ParseJsonRecord(text, *record)) {
                    engine::LogError(name + " can not parse to QuerySimStructureData. " + text);
                    return;
                }
                SendEvent(row.eventId, QBody(record));
                return;
            }
            }
        });
    }

    // Application states
    add(C::ChangeSceneToEmpty, "ChangeSceneToEmpty", [changeState](const std::string&) {
        changeState(XFSMState::Empty, QBody());
    });
    // The argument is a flag that defaults to true: an empty text gives true, "0" gives false, and
    // any other integer gives true. A text that isn't an integer leaves the current state alone,
    // because the handler returns before asking for the change.
    add(C::InitializeGIS, "InitializeGIS", [changeState](const std::string& text) {
        bool moveToLast = true;
        if (!text.empty()) {
            auto value = CommandText::ParseInt(text);
            if (!value) {
                engine::LogError("InitializeGIS can not parse to int " + text);
                return;
            }
            moveToLast = *value != 0;
        }
        changeState(XFSMState::GIS, QBody(moveToLast));
    });
    for (const StateRow& row : kStateRows)
        add(row.command, std::string(ToString(row.command)), [changeState, row](const std::string& text) {
            // Emptiness counts only if the row has an error text. InitializeSim with no argument
            // therefore still requests its state, with an empty string as data, while
            // InitializeBIMTunnel logs and stops.
            if (row.required && text.empty()) {
                engine::LogError(row.required);
                return;
            }
            changeState(row.state, QBody(text));
        });

    // Direct actions
    add(C::SetSystemLanguage, "SetSystemLanguage", [this](const std::string& text) {
        if (text.empty()) {
            engine::LogError("Data is null!");
            return;
        }
        auto value = CommandText::ParseInt(text);
        if (!value) {
            engine::LogError("Can not parse to int! " + text);
            return;
        }
        SendEvent(QEventIDLocalization::SetSystemLanguage, QBody(LanguageId(*value)));
    });
    add(C::CreateSound, "CreateSound", [this](const std::string& text) {
        // The first piece says which sound to create, and an optional second piece is the loop
        // flag, where any integer but 0 means loop. The first piece is read without a size test,
        // so this relies on Split returning at least one piece even for an empty text.
        std::vector<std::string> pieces = CommandText::Split(text);
        bool isLoop = false;
        if (pieces.size() > 1) {
            auto value = CommandText::ParseInt(pieces[1]);
            if (!value) {
                engine::LogError("CreateSound can not parse to int " + pieces[1]);
                return;
            }
            isLoop = *value != 0;
        }
        AudioManager* audio = AudioManager::Instance();
        // The id is -1 when there is no AudioManager. The reply is sent in that case too, so the
        // host hears back; a loop flag that can't be parsed is the one path here that ends without
        // a reply.
        int id = audio ? audio->CreateSound(pieces[0], isLoop, true) : -1;
        // Replying through the event and not through a direct SendCommand lets OnSendCommand
        // return the pooled record to its cache once it is sent.
        SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(C::CreateSound, QBody(id))));
    });
    using SoundOperation = void (AudioManager::*)(int);
    // Pairs each command with a pointer to an AudioManager method, so one handler body serves all
    // three. A further sound command that takes just an id needs only another pair, provided its
    // method has the same signature.
    const std::pair<APICommand, SoundOperation> soundRows[] = { { C::PlaySound, &AudioManager::PlaySound },
        { C::PauseSound, &AudioManager::PauseSound }, { C::RemoveSound, &AudioManager::RemoveSound } };
    for (const auto& row : soundRows) {
        std::string name(ToString(row.first));
        SoundOperation operation = row.second;
        // The method pointer is captured but the AudioManager isn't: the instance is looked up
        // when the command runs, and without one the command does nothing.
        add(row.first, name, [name, operation](const std::string& text) {
            auto id = CommandText::ParseInt(text);
            if (!id) {
                engine::LogError(IntError(name, text));
                return;
            }
            if (AudioManager* audio = AudioManager::Instance())
                (audio->*operation)(*id);
        });
    }
    add(C::RemoveAllSound, "RemoveAllSound", [](const std::string&) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->RemoveAllSound();
    });
    add(C::SetTargetFPS, "SetTargetFPS", [](const std::string& text) {
        auto fps = CommandText::ParseInt(text);
        if (!fps) {
            engine::LogError(IntError("SetTargetFPS", text));
            return;
        }
        // Zero passes this test and -1 doesn't. A refused value leaves the current frame rate as
        // it was.
        if (*fps < 0) {
            engine::LogError("FPS must be greater or equal than 0");
            return;
        }
        engine::Application::Current().targetFrameRate = *fps; // 0: no cap
    });
    add(C::ChangeScreenResolution, "ChangeScreenResolution", [this](const std::string& text) {
        if (text.empty()) {
            engine::LogError("Data is null!");
            return;
        }
        std::vector<std::string> pieces = CommandText::Split(text);
        // Two pieces are enough, the width and the height; a third is the scale.
        if (pieces.size() < 2) {
            engine::LogError("Resolution data length must be greater than 2!");
            return;
        }
        auto width = CommandText::ParseInt(pieces[0]);
        auto height = CommandText::ParseInt(pieces[1]);
        // One optional covers both cases of the scale. With two pieces it stays 1.0, so 1920 and
        // 1080 give scale 1.0, while a third piece replaces it and leaves it empty if it fails to
        // parse. The check below then drops the whole command, so a bad scale never falls back to
        // 1.0.
        std::optional<float> scale = 1.0f;
        if (pieces.size() > 2)
            scale = CommandText::ParseFloat(pieces[2]);
        if (!width || !height || !scale)
            return;
        SendEvent(QEventIDCamera::ChangeScreenResolution,
            QBody(std::make_shared<ScreenResolutionData>(*width, *height, *scale)));
    });
    add(C::SetCameraControlEnabled, "SetCameraControlEnabled", [this](const std::string& text) {
        auto value = CommandText::ParseInt(text);
        if (!value) {
            engine::LogError(IntError("SetCameraControlEnabled", text));
            return;
        }
        // Any integer other than 0 enables the control, so "2" acts like "1". The flag travels in
        // a shared camera record, not as a bare bool.
        SendEvent(QEventIDCamera::SetCameraControlEnabled, QBody(std::make_shared<CameraEnabledData>(*value != 0, "")));
    });
    add(C::ResetCamera, "ResetCamera", [this](const std::string&) { SendEvent(QEventIDCamera::ResetCamera); });
    // Accepts the names and numbers that ParseOrientation knows. Anything else, an empty text
    // included, is logged and no event is sent.
    add(C::ChangeScreenOrientation, "ChangeScreenOrientation", [this](const std::string& text) {
        auto orientation = ParseOrientation(text);
        if (!orientation) {
            engine::LogError("Can not parse ScreenOrientation! " + text);
            return;
        }
        SendEvent(QEventID::ChangeScreenOrientation, QBody(*orientation));
    });
    add(C::CaptureAllKeyboardInput, "CaptureAllKeyboardInput", [](const std::string&) {});

    // View state machines of the bridge, structure and simulation scenes
    const std::pair<APICommand, XFSMStateBIMBridge> bridgeRows[] = {
        { C::ChangeBridgeStateToProgress, XFSMStateBIMBridge::Progress },
        { C::ChangeBridgeStateToMaterial, XFSMStateBIMBridge::Material },
        { C::ChangeBridgeStateToTimeline, XFSMStateBIMBridge::Timeline } };
    // The init-capture copies the state into a variable of the lambda's own, so the handler
    // doesn't depend on the local table after this method returns.
    for (const auto& [command, state] : bridgeRows)
        add(command, std::string(ToString(command)), [this, state = state](const std::string&) {
            SendEvent(QEventID::ChangeFSMStateBIMBridge, QBody(XFSMStateDataBIMBridge::Allocate(state, QBody())));
        });
    // Has the same shape as the bridge rows but its own event and record type, because the
    // structure scene has a separate state machine. Sending it through the bridge event would
    // deliver a record of the wrong type.
    add(C::ChangeStructureStateToTimeline, "ChangeStructureStateToTimeline", [this](const std::string&) {
        SendEvent(QEventID::ChangeFSMStateBIMStructure,
            QBody(XFSMStateDataBIMStructure::Allocate(XFSMStateBIMStructure::Timeline, QBody())));
    });
    // Unlike the bridge and structure commands above, this one reads its target state from the
    // argument. "EditPath" requests that state, and text that is neither a known name nor a number
    // is logged and leaves the state unchanged.
    add(C::APISimChangeState, "APISimChangeState", [this](const std::string& text) {
        auto state = ParseSimState(text);
        if (!state) {
            engine::LogError("APISimChangeState can not parse to XFSMStateSim. " + text);
            return;
        }
        SendEvent(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(*state, QBody())));
    });
}
