/*
 * Runs the yard from opening to reset, driven by events. Initialize starts the download, and
 * OnConfigLoaded stores the parsed configuration, sends the open event and sets m_bInit, which
 * lets Update drive the state machine. The request handlers fetch answer files and send the parsed
 * result on as events. Bed answers are also kept per node, so a second pick needs no download.
 * Reset cancels whatever is running and returns to the unopened state.
 */
#include "BIMBeamManager.h"

#include "StaticAnswerFile.h"

#include "app/SystemManager.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

BIMBeamManager::BIMBeamManager()
    : m_FSMBIMBeam([](XFSMStateBIMBeam previous, XFSMStateBIMBeam next) {
        engine::LogInfo(
            "Change FSM BIMBeam state : " + std::string(ToString(previous)) + " -> " + std::string(ToString(next)));
    })
{
}

void BIMBeamManager::InitRegisterEvents()
{
    BIMUnitManager::InitRegisterEvents();
    RegisterEvent<&BIMBeamManager::Initialize>(QEventID::InitBIMBeam);
    RegisterEvent<&BIMBeamManager::ChangeFSMStateBIMBeam>(QEventID::ChangeFSMStateBIMBeam);
    RegisterEvent<&BIMBeamManager::RequestQueryWisdomBeamPieceInfo>(QEventID::RequestQueryWisdomBeamPieceInfo);
    RegisterEvent<&BIMBeamManager::RequestQueryWisdomBeamFieldPieceStat>(
        QEventID::RequestQueryWisdomBeamFieldPieceStat);
    RegisterEvent<&BIMBeamManager::RequestQueryWisdomBedPieceInfo>(QEventID::RequestQueryWisdomBedPieceInfo);
    RegisterEvent<&BIMBeamManager::Reset>(QEventID::ResetBIMBeam);
}

void BIMBeamManager::Update()
{
    // The state machine stands still until a configuration has been loaded, and again after a
    // reset.
    if (m_bInit)
        m_FSMBIMBeam.Update();
}

void BIMBeamManager::Initialize(int, QMsg* msg)
{
    OpenUnit(msg, { "Initialize BIMBeam failed! project_unit_id is null!", "Load beam config failed!", "Load beam config failed!" });
}

void BIMBeamManager::OnConfigLoaded(const std::string& text)
{
    std::shared_ptr<BIMBeamConfig> config = BIMBeamConfig::FromJson(text);
    // The tag is needed below and Reset clears it, so a text that arrives without one is dropped.
    if (!config || !m_TagData)
        return;
    if (m_TagData->projectData)
        config->projectData = std::make_shared<QueryUnitUnionResult>(*m_TagData->projectData);
    m_Config = config;
    SendEvent(QEventID::OpenBIMBeamView, QBody(config));
    // Set last, so text that fails to parse leaves the manager uninitialized.
    m_bInit = true;
}

void BIMBeamManager::ChangeFSMStateBIMBeam(int, QMsg* msg)
{
    std::shared_ptr<XFSMStateDataBIMBeam> data = msg ? msg->Body.Share<XFSMStateDataBIMBeam>() : nullptr;
    if (!data)
        return;
    m_FSMBIMBeam.ChangeState(data->state, data->data);
    // The object goes back to a cache for reuse, so its state and body must have been read before
    // this line.
    XFSMStateDataBIMBeam::Recycle2Cache(std::move(data));
}

void BIMBeamManager::RequestQueryWisdomBeamPieceInfo(int, QMsg*)
{
    engine::Handle<BIMBeamManager> self(this);
    GetText(
        SystemManager::URL_PREFIX_CONFIG + PIECE_INFO_FILE,
        [self](const QBody& payload) {
            if (!self)
                return;
            auto response = ReadAnswerFile<QueryWisdomBeamPieceInfoResponse>(payload);
            // A text that cannot be read still sends the event, with an empty body, so listeners
            // learn that the request has ended.
            self->SendEvent(QEventID::OnQueryWisdomBeamPieceInfoLoaded, response ? QBody(response) : QBody());
        },
        nullptr);
}

void BIMBeamManager::RequestQueryWisdomBeamFieldPieceStat(int, QMsg*)
{
    engine::Handle<BIMBeamManager> self(this);
    GetText(
        SystemManager::URL_PREFIX_CONFIG + FIELD_PIECE_STAT_FILE,
        [self](const QBody& payload) {
            if (!self)
                return;
            auto response = ReadAnswerFile<QueryWisdomBeamFieldPieceStatResponse>(payload);
            // Unlike the piece request, this one sends no event when the answer is unreadable or
            // empty.
            if (!response)
                return;
            if (response->result.empty()) {
                engine::LogError("queryWisdomBeamFieldPieceStatResponse.result.Length is 0!");
                return;
            }
            // Only the first result is passed on, copied into an object of its own so that the
            // response can be released.
            self->SendEvent(QEventID::OnQueryWisdomBeamFieldPieceStatLoaded,
                QBody(std::make_shared<QueryWisdomBeamFieldPieceStatResult>(response->result.front())));
        },
        nullptr);
}

std::shared_ptr<UI_BedInfoData> BIMBeamManager::CachedBedInfo(const engine::Handle<engine::Node>& bed) const
{
    // Compares handles and also requires a live node, so the entry of a destroyed bed is never
    // returned.
    for (const auto& [node, record] : m_DictBedInfoData)
        if (node == bed && node.Get())
            return record;
    return nullptr;
}

void BIMBeamManager::RequestQueryWisdomBedPieceInfo(int, QMsg* msg)
{
    std::shared_ptr<UI_BedInfoData> data = msg ? msg->Body.Share<UI_BedInfoData>() : nullptr;
    if (!data)
        return;
    std::shared_ptr<BIMBeamConfig> config = Config();
    if (config && config->projectData)
        data->beam_field_id = config->projectData->unit_id;
    // Only the latest pick counts. The earlier request is stopped even when the new bed is cached,
    // or its late answer would replace the panel's content.
    StopHttpRequest(m_BedInfoRequest);
    m_BedInfoRequest = nullptr;
    if (std::shared_ptr<UI_BedInfoData> cached = CachedBedInfo(data->unitTransform)) {
        // Sends the stored record, not the data object that came with this request.
        SendEvent(QEventID::OnRequestQueryWisdomBedPieceInfoLoaded, QBody(cached));
        return;
    }
    engine::Handle<BIMBeamManager> self(this);
    m_BedInfoRequest = GetText(
        SystemManager::URL_PREFIX_CONFIG + PIECE_INFO_FILE,
        [self, data](const QBody& payload) {
            if (!self)
                return;
            // Cleared before the answer is examined, so the next pick does not try to stop a
            // finished request, even if this answer is rejected.
            self->m_BedInfoRequest = nullptr;
            auto response = ReadAnswerFile<QueryWisdomBeamPieceInfoResponse>(payload);
            if (!response || response->result.empty()) {
                engine::LogError("Beam unit json has not been imported to server!");
                return;
            }
            data->result = response;
            // Only a usable answer gets this far, so a failed one is requested again on the next
            // pick. The lookup keeps a live bed from being stored twice.
            if (!self->CachedBedInfo(data->unitTransform))
                self->m_DictBedInfoData.emplace_back(data->unitTransform, data);
            self->SendEvent(QEventID::OnRequestQueryWisdomBedPieceInfoLoaded, QBody(data));
        },
        nullptr);
}

void BIMBeamManager::Reset(int, QMsg*)
{
    // Stopped in every case: a configuration still downloading must not open the view later.
    CancelOpening();
    // The rest is undone only if a configuration was loaded; a second reset in a row just repeats
    // the cancelling.
    if (m_bInit) {
        m_Config.reset();
        m_TagData.reset();
        m_DictBedInfoData.clear();
        StopAllHttpRequest();
        m_BedInfoRequest = nullptr;
        // The change to Idle is sent before the close event, so the state machine is told to leave
        // its state first.
        SendEvent(QEventID::ChangeFSMStateBIMBeam,
            QBody(XFSMStateDataBIMBeam::Allocate(XFSMStateBIMBeam::Idle, QBody())));
        SendEvent(QEventID::CloseBIMBeamView);
    }
    m_bInit = false;
}
