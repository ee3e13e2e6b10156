/*
 * Turns command numbers into readable names and hands out a list of the commands. ToString maps an
 * enumerator to a string literal through a switch, and AllAPICommands returns a read-only span
 * over a constant array. Neither keeps changing state, so both can be called at any time and in
 * any order, even before the manager exists. The array and the switch are separate lists written
 * in the same order, and nothing ties them together, so a new command needs an entry in both.
 * RegisterAllCommands takes many handler names from ToString, so editing a string here also
 * changes HandlerNames and the logged parse errors.
 */
#include "APICommand.h"

#include <array>

namespace {
// The array deduces its element type and its length from the list, so entries can come and go with
// no count to update. A duplicate or a left-out entry still compiles here, while a duplicate label
// in the switch of ToString does not. A loop over the list would then meet that command twice or
// not at all. Being constexpr, the array is filled before any dynamic initialisation runs, so
// other static objects may read it.
constexpr std::array kAll {
    APICommand::SetServerUrl,
    APICommand::InitializeSystemSuccess,
    APICommand::ChangeSceneToEmpty,
    APICommand::SetUserData,
    APICommand::SetSystemLanguage,
    APICommand::ShowLoadingUI,
    APICommand::ScenicAllReady,
    APICommand::ChangeSceneType,
    APICommand::ResetCamera,
    APICommand::OpenInspectionList,
    APICommand::CreateSound,
    APICommand::PlaySound,
    APICommand::PauseSound,
    APICommand::RemoveSound,
    APICommand::RemoveAllSound,
    APICommand::InitializeGIS,
    APICommand::MoveCameraToUnitProject,
    APICommand::SetCameraControlEnabled,
    APICommand::OpenTempBuildingPanorama,
    APICommand::MoveCameraToTempBuilding,
    APICommand::ShowGisLocation3D,
    APICommand::ShowGisTunnelProgress,
    APICommand::ShowGisTunnelRock,
    APICommand::ShowGisTunnelRockText,
    APICommand::ShowGisException,
    APICommand::AddGisException,
    APICommand::ShowGisExceptionDetail,
    APICommand::MoveCameraToGisException,
    APICommand::ShowGisVideo,
    APICommand::MoveCameraToGisVideo,
    APICommand::OpenGisVideo,
    APICommand::AddNewBuildItem,
    APICommand::CancleDragBuilding,
    APICommand::SendBuildingExceptionMsg,
    APICommand::ShowBuildingSchemePlane,
    APICommand::OnScehemePlaneCallback,
    APICommand::EnterBuildingEditorMode,
    APICommand::CancleBuildingEditorMode,
    APICommand::ExitBuildingEditorMode,
    APICommand::BuildingCanclePlacement,
    APICommand::ChangeBuildingStep,
    APICommand::ToggleBuildState,
    APICommand::ShowTruckInfoParam,
    APICommand::ShowBuilding3DProgressUI,
    APICommand::ShowBuildingRoad,
    APICommand::APISetCameraAutoTrackEnabled,
    APICommand::APISetCameraAutoTrackProgress,
    APICommand::APISetCameraAutoTrackProgressWithTag,
    APICommand::APISetCameraAutoTrackPathCount,
    APICommand::APISetCameraAutoTrackPath,
    APICommand::APISetCameraAutoTrackSpeed,
    APICommand::APIGisSceneTouched,
    APICommand::APISetGisConfig,
    APICommand::APISetBGM,
    APICommand::APISetBGMEnabled,
    APICommand::APISetBGMProgress,
    APICommand::APISetBGMMute,
    APICommand::APIPauseBGM,
    APICommand::InitializeBIMBridge,
    APICommand::ShowTerrain,
    APICommand::APIChangeBridgeLocation,
    APICommand::ShowBridgeProgressSummary,
    APICommand::ShowSubBridgeProgressSummary,
    APICommand::ShowInspection,
    APICommand::ChangeBridgeStateToProgress,
    APICommand::ChangeBridgeStateToMaterial,
    APICommand::ShowBridgeUnitMaterialDetail,
    APICommand::ShowBridgeUnitScheme,
    APICommand::ShowBridgeUnitDetail,
    APICommand::ShowSubProjectSummary3D,
    APICommand::ShowBridgeUnitProposal,
    APICommand::APIRequestBridgeBimScheme,
    APICommand::ChangeBridgeStateToTimeline,
    APICommand::APISetTimelineStart,
    APICommand::APISetTimelineEnd,
    APICommand::APISetTimelinePanelHeight,
    APICommand::APIShowTimelinePanel,
    APICommand::InitializeBIMTunnel,
    APICommand::ResetTunnelSwitchCamera,
    APICommand::ResetTuunelSwitch3DUI,
    APICommand::ShowTunnelProgressSummary,
    APICommand::ShowTunnelSchemeData,
    APICommand::SwitchSubTunnelCameraPos,
    APICommand::ShowTunnelProgress3DUI,
    APICommand::ShowTunnelSecurity3DUI,
    APICommand::ChangeSceneToTunnelForefront,
    APICommand::ShowTunnelRockProposal,
    APICommand::InitializeBIMBeam,
    APICommand::ShowBedDetail,
    APICommand::ShowBeamDetail,
    APICommand::ShowBeamProgressSummary,
    APICommand::InitTrafficAssurance,
    APICommand::ResetTrafficAssurance,
    APICommand::InitializeBIMStructure,
    APICommand::APIChangeStructureLocation,
    APICommand::ShowStructureProgressSummary,
    APICommand::ShowSubStructureProgressSummary,
    APICommand::ShowStructureUnitScheme,
    APICommand::ShowStructureUnitDetail,
    APICommand::ShowStructureUnitProposal,
    APICommand::ChangeStructureStateToTimeline,
    APICommand::InitTunnelPrediction,
    APICommand::RefreshPredictionData,
    APICommand::ChangePerdictionPile,
    APICommand::ChangePrediction,
    APICommand::ShowTunnelPredictionDetail,
    APICommand::ShowTunnelPredictionPart,
    APICommand::ShowTunnelPrdiction3DUI,
    APICommand::InitOrganization,
    APICommand::RefreshOrganizationData,
    APICommand::EditNodeData,
    APICommand::AddSubNode,
    APICommand::SetNodeGroup,
    APICommand::RemoveSelectedNode,
    APICommand::BackPreviousNode,
    APICommand::OnRequestFailed,
    APICommand::ShowMessageBox,
    APICommand::ChangeScreenResolution,
    APICommand::SetTargetFPS,
    APICommand::DestroyS3D,
    APICommand::SwitchFullScreen,
    APICommand::ChangeScreenOrientation,
    APICommand::CaptureAllKeyboardInput,
    APICommand::OpenDefaultAlertDialog,
    APICommand::InitializeSim,
    APICommand::APISimAddStructure,
    APICommand::APISimSelectStructure,
    APICommand::APISimEditStructureDetail,
    APICommand::APISimChangeState,
    APICommand::APISimPathPointOperationDirection,
    APICommand::APISimRemoveLastPoint,
    APICommand::APISimSaveScene,
    APICommand::APISimResetScene,
    APICommand::APISetCurrentTunnelRockLevel,
    APICommand::APISimRemoveStructrue,
    APICommand::APISimRemovePoints,
    APICommand::APISimMoveCameraToStructure,
    APICommand::APISimRefreshTunnelProgress,
    APICommand::APISimPlayStepAnimation,
    APICommand::APISimNextStepAnimation,
    APICommand::APISimStopStepAnimation,
    APICommand::APISimRequestTunnelProgress,
    APICommand::APISimPlayPrefabBuildingAnimation,
    APICommand::APISimShowPrefabBuilding,
    APICommand::APISimSetPrefabBuildingActive,
    APICommand::APISimResetPrefabBuildingState,
    APICommand::APISimPlaceBuilding,
    APICommand::APISimPlayBuildingAnimation,
    APICommand::APISimStopBuildingAnimation,
    APICommand::APISimRemoveBuilding,
    APICommand::APISimDetectBuildingPlace,
    APICommand::InitializeSimTunnel,
    APICommand::APIRefreshSimTunnelDetailProgress,
    APICommand::APIRefreshSimTunnelProcessAnim,
    APICommand::APIRefreshSimTunnelRockLevel,
    APICommand::ChangeSceneToSimTunnelForefront,
};
} // namespace

// The view points into a string literal, so it stays valid for the whole run and the caller need
// not copy it to keep it. RegisterAllCommands makes a std::string of it because a handler stores
// its own name. The name plays no part in finding a handler: the command table is keyed by
// int(command), and OnExecuteCommandInternal also writes the number, so names matter for duplicate
// checks and logs only.
std::string_view ToString(APICommand command)
{
    // There is no default label, so compilers that check switches over enums can warn when an
    // enumerator has no case. Adding a default would silence that warning, and a new command would
    // quietly get the default's result instead of its own name.
    switch (command) {
    // Forward rows that give no name of their own register under the text returned here.
    // SetServerUrl is one: its handler is listed as "SetServerUrl", and its argument goes out
    // unchanged as event 4000.
    case APICommand::SetServerUrl: return "SetServerUrl";
    case APICommand::InitializeSystemSuccess: return "InitializeSystemSuccess";
    // The handler for this command ignores its argument and asks for the Empty application state
    // with an empty body, so any text sent along with it has no effect.
    case APICommand::ChangeSceneToEmpty: return "ChangeSceneToEmpty";
    case APICommand::SetUserData: return "SetUserData";
    // This command registers under a literal in RegisterAllCommands, not under the result of
    // ToString. A rename has to be made in both places to keep HandlerNames in step with this
    // text.
    case APICommand::SetSystemLanguage: return "SetSystemLanguage";
    case APICommand::ShowLoadingUI: return "ShowLoadingUI";
    case APICommand::ScenicAllReady: return "ScenicAllReady";
    case APICommand::ChangeSceneType: return "ChangeSceneType";
    case APICommand::ResetCamera: return "ResetCamera";
    case APICommand::OpenInspectionList: return "OpenInspectionList";
    // This number travels both ways. The host sends it to create a sound, and the handler answers
    // with a SendCommand event that carries the same number and the new sound's id, so a reader of
    // traffic must tell request from reply by direction.
    case APICommand::CreateSound: return "CreateSound";
    // PlaySound, PauseSound and RemoveSound share one handler body in RegisterAllCommands and
    // differ by the AudioManager method called. Their names come from here, so a bad id "x" for
    // PlaySound is logged as "PlaySound can not parse to int. x".
    case APICommand::PlaySound: return "PlaySound";
    case APICommand::PauseSound: return "PauseSound";
    case APICommand::RemoveSound: return "RemoveSound";
    case APICommand::RemoveAllSound: return "RemoveAllSound";
    case APICommand::InitializeGIS: return "InitializeGIS";
    case APICommand::MoveCameraToUnitProject: return "MoveCameraToUnitProject";
    case APICommand::SetCameraControlEnabled: return "SetCameraControlEnabled";
    case APICommand::OpenTempBuildingPanorama: return "OpenTempBuildingPanorama";
    case APICommand::MoveCameraToTempBuilding: return "MoveCameraToTempBuilding";
    // The Gis commands don't agree on their argument. ShowGisLocation3D and the tunnel ones below
    // need an integer, while AddGisException passes its text on unparsed, so check the command's
    // row in kForwardRows before relying on a neighbour's format.
    case APICommand::ShowGisLocation3D: return "ShowGisLocation3D";
    case APICommand::ShowGisTunnelProgress: return "ShowGisTunnelProgress";
    case APICommand::ShowGisTunnelRock: return "ShowGisTunnelRock";
    case APICommand::ShowGisTunnelRockText: return "ShowGisTunnelRockText";
    case APICommand::ShowGisException: return "ShowGisException";
    case APICommand::AddGisException: return "AddGisException";
    case APICommand::ShowGisExceptionDetail: return "ShowGisExceptionDetail";
    // The row of this command carries its own failure text, so a bad argument is logged with that
    // text and not with the name returned here. MoveCameraToGisVideo does the same.
    case APICommand::MoveCameraToGisException: return "MoveCameraToGisException";
    case APICommand::ShowGisVideo: return "ShowGisVideo";
    case APICommand::MoveCameraToGisVideo: return "MoveCameraToGisVideo";
    case APICommand::OpenGisVideo: return "OpenGisVideo";
    case APICommand::AddNewBuildItem: return "AddNewBuildItem";
    // The string repeats the enumerator letter for letter, spelling included. The same holds for
    // "Scehem", "Tuunel", "Perdiction", "Prdiction" and "Structrue" further down. Respelling only
    // the string would make the logged name differ from the identifier, and a search for one would
    // no longer find the other.
    case APICommand::CancleDragBuilding: return "CancleDragBuilding";
    case APICommand::SendBuildingExceptionMsg: return "SendBuildingExceptionMsg";
    case APICommand::ShowBuildingSchemePlane: return "ShowBuildingSchemePlane";
    case APICommand::OnScehemePlaneCallback: return "OnScehemePlaneCallback";
    // Entering, cancelling and exiting the editor mode are three separate commands with three
    // separate events, 9050, 9051 and 9052. None of them reads its argument, so the command number
    // alone says what to do.
    case APICommand::EnterBuildingEditorMode: return "EnterBuildingEditorMode";
    case APICommand::CancleBuildingEditorMode: return "CancleBuildingEditorMode";
    case APICommand::ExitBuildingEditorMode: return "ExitBuildingEditorMode";
    case APICommand::BuildingCanclePlacement: return "BuildingCanclePlacement";
    case APICommand::ChangeBuildingStep: return "ChangeBuildingStep";
    case APICommand::ToggleBuildState: return "ToggleBuildState";
    case APICommand::ShowTruckInfoParam: return "ShowTruckInfoParam";
    case APICommand::ShowBuilding3DProgressUI: return "ShowBuilding3DProgressUI";
    case APICommand::ShowBuildingRoad: return "ShowBuildingRoad";
    // The auto-track commands mix argument types: enabled and path index are parsed as integers,
    // progress and speed as floats, and the progress with a tag is passed on as raw text for the
    // receiver to take apart.
    case APICommand::APISetCameraAutoTrackEnabled: return "APISetCameraAutoTrackEnabled";
    case APICommand::APISetCameraAutoTrackProgress: return "APISetCameraAutoTrackProgress";
    case APICommand::APISetCameraAutoTrackProgressWithTag: return "APISetCameraAutoTrackProgressWithTag";
    case APICommand::APISetCameraAutoTrackPathCount: return "APISetCameraAutoTrackPathCount";
    case APICommand::APISetCameraAutoTrackPath: return "APISetCameraAutoTrackPath";
    case APICommand::APISetCameraAutoTrackSpeed: return "APISetCameraAutoTrackSpeed";
    case APICommand::APIGisSceneTouched: return "APIGisSceneTouched";
    case APICommand::APISetGisConfig: return "APISetGisConfig";
    // The background music commands follow the same pattern as auto-track: the music itself is raw
    // text, progress is a float, and enabled, mute and pause are integers. A failed mute is logged
    // under the text from its row, which differs from the name here.
    case APICommand::APISetBGM: return "APISetBGM";
    case APICommand::APISetBGMEnabled: return "APISetBGMEnabled";
    case APICommand::APISetBGMProgress: return "APISetBGMProgress";
    case APICommand::APISetBGMMute: return "APISetBGMMute";
    case APICommand::APIPauseBGM: return "APIPauseBGM";
    // The name reaches the command table through kStateRows. The argument becomes the data of the
    // requested application state, and an empty one is refused with an error for the bridge,
    // structure, tunnel and beam commands.
    case APICommand::InitializeBIMBridge: return "InitializeBIMBridge";
    case APICommand::ShowTerrain: return "ShowTerrain";
    case APICommand::APIChangeBridgeLocation: return "APIChangeBridgeLocation";
    case APICommand::ShowBridgeProgressSummary: return "ShowBridgeProgressSummary";
    case APICommand::ShowSubBridgeProgressSummary: return "ShowSubBridgeProgressSummary";
    case APICommand::ShowInspection: return "ShowInspection";
    // This command, ChangeBridgeStateToMaterial and ChangeBridgeStateToTimeline switch the view
    // state inside the bridge scene and ignore their argument. They use a different event from
    // InitializeBIMBridge, which requests the application state itself.
    case APICommand::ChangeBridgeStateToProgress: return "ChangeBridgeStateToProgress";
    case APICommand::ChangeBridgeStateToMaterial: return "ChangeBridgeStateToMaterial";
    case APICommand::ShowBridgeUnitMaterialDetail: return "ShowBridgeUnitMaterialDetail";
    case APICommand::ShowBridgeUnitScheme: return "ShowBridgeUnitScheme";
    case APICommand::ShowBridgeUnitDetail: return "ShowBridgeUnitDetail";
    case APICommand::ShowSubProjectSummary3D: return "ShowSubProjectSummary3D";
    case APICommand::ShowBridgeUnitProposal: return "ShowBridgeUnitProposal";
    case APICommand::APIRequestBridgeBimScheme: return "APIRequestBridgeBimScheme";
    case APICommand::ChangeBridgeStateToTimeline: return "ChangeBridgeStateToTimeline";
    case APICommand::APISetTimelineStart: return "APISetTimelineStart";
    // The handler for this number is registered as "APISetTimelinEnd", so HandlerNames and the
    // parse error show that text and not the one returned here. Look for both spellings when
    // reading logs.
    case APICommand::APISetTimelineEnd: return "APISetTimelineEnd";
    case APICommand::APISetTimelinePanelHeight: return "APISetTimelinePanelHeight";
    case APICommand::APIShowTimelinePanel: return "APIShowTimelinePanel";
    case APICommand::InitializeBIMTunnel: return "InitializeBIMTunnel";
    case APICommand::ResetTunnelSwitchCamera: return "ResetTunnelSwitchCamera";
    case APICommand::ResetTuunelSwitch3DUI: return "ResetTuunelSwitch3DUI";
    case APICommand::ShowTunnelProgressSummary: return "ShowTunnelProgressSummary";
    case APICommand::ShowTunnelSchemeData: return "ShowTunnelSchemeData";
    case APICommand::SwitchSubTunnelCameraPos: return "SwitchSubTunnelCameraPos";
    case APICommand::ShowTunnelProgress3DUI: return "ShowTunnelProgress3DUI";
    case APICommand::ShowTunnelSecurity3DUI: return "ShowTunnelSecurity3DUI";
    case APICommand::ChangeSceneToTunnelForefront: return "ChangeSceneToTunnelForefront";
    case APICommand::ShowTunnelRockProposal: return "ShowTunnelRockProposal";
    case APICommand::InitializeBIMBeam: return "InitializeBIMBeam";
    case APICommand::ShowBedDetail: return "ShowBedDetail";
    case APICommand::ShowBeamDetail: return "ShowBeamDetail";
    case APICommand::ShowBeamProgressSummary: return "ShowBeamProgressSummary";
    case APICommand::InitTrafficAssurance: return "InitTrafficAssurance";
    case APICommand::ResetTrafficAssurance: return "ResetTrafficAssurance";
    case APICommand::InitializeBIMStructure: return "InitializeBIMStructure";
    case APICommand::APIChangeStructureLocation: return "APIChangeStructureLocation";
    case APICommand::ShowStructureProgressSummary: return "ShowStructureProgressSummary";
    case APICommand::ShowSubStructureProgressSummary: return "ShowSubStructureProgressSummary";
    case APICommand::ShowStructureUnitScheme: return "ShowStructureUnitScheme";
    case APICommand::ShowStructureUnitDetail: return "ShowStructureUnitDetail";
    case APICommand::ShowStructureUnitProposal: return "ShowStructureUnitProposal";
    case APICommand::ChangeStructureStateToTimeline: return "ChangeStructureStateToTimeline";
    case APICommand::InitTunnelPrediction: return "InitTunnelPrediction";
    case APICommand::RefreshPredictionData: return "RefreshPredictionData";
    case APICommand::ChangePerdictionPile: return "ChangePerdictionPile";
    // Registered under "ChangePredictionStatue", so this text doesn't show up in HandlerNames for
    // the command. ChangePerdictionPile just above has no name of its own in its row and does use
    // the text from here.
    case APICommand::ChangePrediction: return "ChangePrediction";
    case APICommand::ShowTunnelPredictionDetail: return "ShowTunnelPredictionDetail";
    case APICommand::ShowTunnelPredictionPart: return "ShowTunnelPredictionPart";
    case APICommand::ShowTunnelPrdiction3DUI: return "ShowTunnelPrdiction3DUI";
    case APICommand::InitOrganization: return "InitOrganization";
    case APICommand::RefreshOrganizationData: return "RefreshOrganizationData";
    case APICommand::EditNodeData: return "EditNodeData";
    case APICommand::AddSubNode: return "AddSubNode";
    case APICommand::SetNodeGroup: return "SetNodeGroup";
    case APICommand::RemoveSelectedNode: return "RemoveSelectedNode";
    case APICommand::BackPreviousNode: return "BackPreviousNode";
    case APICommand::OnRequestFailed: return "OnRequestFailed";
    case APICommand::ShowMessageBox: return "ShowMessageBox";
    case APICommand::ChangeScreenResolution: return "ChangeScreenResolution";
    case APICommand::SetTargetFPS: return "SetTargetFPS";
    case APICommand::DestroyS3D: return "DestroyS3D";
    case APICommand::SwitchFullScreen: return "SwitchFullScreen";
    case APICommand::ChangeScreenOrientation: return "ChangeScreenOrientation";
    case APICommand::CaptureAllKeyboardInput: return "CaptureAllKeyboardInput";
    // Its handler goes by "CallDefaultAlertDialog" in the command table. Duplicate checks compare
    // that handler name together with the owner, so a second listener named
    // "OpenDefaultAlertDialog" with the same owner would be accepted as a different one.
    case APICommand::OpenDefaultAlertDialog: return "OpenDefaultAlertDialog";
    case APICommand::InitializeSim: return "InitializeSim";
    // The argument must be JSON that parses into a QuerySimStructureData, as for
    // APISimEditStructureDetail. APISimSelectStructure takes the same JSON but also accepts an
    // empty argument.
    case APICommand::APISimAddStructure: return "APISimAddStructure";
    case APICommand::APISimSelectStructure: return "APISimSelectStructure";
    case APICommand::APISimEditStructureDetail: return "APISimEditStructureDetail";
    // Accepts a state either by name or by number, so "Roaming" and the number of that state lead
    // to the same request.
    case APICommand::APISimChangeState: return "APISimChangeState";
    case APICommand::APISimPathPointOperationDirection: return "APISimPathPointOperationDirection";
    case APICommand::APISimRemoveLastPoint: return "APISimRemoveLastPoint";
    case APICommand::APISimSaveScene: return "APISimSaveScene";
    case APICommand::APISimResetScene: return "APISimResetScene";
    case APICommand::APISetCurrentTunnelRockLevel: return "APISetCurrentTunnelRockLevel";
    case APICommand::APISimRemoveStructrue: return "APISimRemoveStructrue";
    case APICommand::APISimRemovePoints: return "APISimRemovePoints";
    case APICommand::APISimMoveCameraToStructure: return "APISimMoveCameraToStructure";
    case APICommand::APISimRefreshTunnelProgress: return "APISimRefreshTunnelProgress";
    case APICommand::APISimPlayStepAnimation: return "APISimPlayStepAnimation";
    case APICommand::APISimNextStepAnimation: return "APISimNextStepAnimation";
    case APICommand::APISimStopStepAnimation: return "APISimStopStepAnimation";
    case APICommand::APISimRequestTunnelProgress: return "APISimRequestTunnelProgress";
    case APICommand::APISimPlayPrefabBuildingAnimation: return "APISimPlayPrefabBuildingAnimation";
    // A failed parse of this command is logged as "APISimShowBuilding can not parse to int. "
    // followed by the argument, because its row supplies that prefix in place of the name given
    // here.
    case APICommand::APISimShowPrefabBuilding: return "APISimShowPrefabBuilding";
    case APICommand::APISimSetPrefabBuildingActive: return "APISimSetPrefabBuildingActive";
    case APICommand::APISimResetPrefabBuildingState: return "APISimResetPrefabBuildingState";
    case APICommand::APISimPlaceBuilding: return "APISimPlaceBuilding";
    case APICommand::APISimPlayBuildingAnimation: return "APISimPlayBuildingAnimation";
    case APICommand::APISimStopBuildingAnimation: return "APISimStopBuildingAnimation";
    case APICommand::APISimRemoveBuilding: return "APISimRemoveBuilding";
    case APICommand::APISimDetectBuildingPlace: return "APISimDetectBuildingPlace";
    case APICommand::InitializeSimTunnel: return "InitializeSimTunnel";
    case APICommand::APIRefreshSimTunnelDetailProgress: return "APIRefreshSimTunnelDetailProgress";
    case APICommand::APIRefreshSimTunnelProcessAnim: return "APIRefreshSimTunnelProcessAnim";
    case APICommand::APIRefreshSimTunnelRockLevel: return "APIRefreshSimTunnelRockLevel";
    case APICommand::ChangeSceneToSimTunnelForefront: return "ChangeSceneToSimTunnelForefront";
    }
    // Reached when the value matches no case, for example a number cast to APICommand that belongs
    // to no enumerator. The result is an empty view whose data() is null, so test empty() before
    // passing the pointer to code that expects a C string.
    return {};
}

// The span refers to the static array and copies nothing. It stays valid for the whole run, and
// its const elements keep callers from changing the list.
std::span<const APICommand> AllAPICommands() { return kAll; }
