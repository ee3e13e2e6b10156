/*
 * Carries one opening of a tunnel scene from the loading panel to the host reply. Each opening has
 * a number, and the asynchronous callbacks compare theirs with m_Opening, so results of an earlier
 * opening are dropped. The reply goes out once, after the panel has closed and the model has
 * loaded, in either order; a failure uses up the same pending flag. A derived view calls
 * BeginOpening first, then LoadModel, and EndOpening when it closes.
 */
#include "TunnelSceneView.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/QViewConfig.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"
#include "engine/Node.h"

// The configuration must not be null, since its loadingTime is read below. All flags are reset
// before the panel opens and the request goes out, so an answer that comes at once meets the new
// state.
void TunnelSceneView::BeginOpening(std::shared_ptr<BIMTunnelBaseConfig> config)
{
    m_OpeningConfig = std::move(config);
    const std::uint32_t opening = ++m_Opening;
    m_bReplyPending = true;
    m_bPanelClosed = false;
    m_bModelLoaded = false;
    m_bSceneRequested = false;

    auto data = std::make_shared<UI_LoadingData>();
    data->time = m_OpeningConfig->loadingTime;
    // The panel may outlive this view, so the callback holds a handle and tests it before use.
    engine::Handle<TunnelSceneView> self(this);
    data->OnFinish = [self, opening] {
        if (self)
            self->OnLoadingPanelClosed(opening);
    };
    OpenLoadingPanel(data);
    SendEvent(QEventID::RequestViewConfig);
}

const std::string& TunnelSceneView::LoadingPanelName() const { return UI_Loading::NAME; }

void TunnelSceneView::OpenLoadingPanel(const std::shared_ptr<UI_LoadingData>& data)
{
    data->content = m_OpeningConfig && m_OpeningConfig->projectData ? m_OpeningConfig->projectData->unit_name : std::string();
    data->OnCancel = [] { UIMgr::HidePanel(UI_Loading::NAME); };
    UIMgr::OpenPanel(UI_Loading::NAME, data, UILevel::Toast);
}

bool TunnelSceneView::AwaitsViewConfig(const QMsg* msg) const
{
    // The manager id is compared because an answer may be meant for another view. Once the scene
    // is requested or the reply is settled, further answers are ignored.
    return msg && msg->ManagerID == ManagerId() && m_OpeningConfig && m_bReplyPending && !m_bSceneRequested;
}

void TunnelSceneView::FailViewConfig()
{
    const std::string text = "Tunnel config QViewModuleConfig is null!";
    engine::LogError(text);
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
    FailOpening(text);
}

void TunnelSceneView::LoadModel(const std::string& name)
{
    if (m_ModelLoad)
        CancelLoadingRequest(m_ModelLoad);
    engine::Handle<TunnelSceneView> self(this);
    const std::uint32_t opening = m_Opening;
    // Also called directly below for an empty name, so both cases report the failure in the same
    // way.
    auto failed = [self, opening, name] {
        if (!self || opening != self->m_Opening)
            return;
        self->m_ModelLoad = nullptr;
        const std::string text = "Load tunnel model failed! " + name;
        engine::LogError(text);
        self->FailOpening(text);
    };
    if (name.empty()) {
        failed();
        return;
    }
    m_ModelLoad = LoadPrefabAsync(
        name,
        [self, opening](engine::Node* model) {
            if (!self || opening != self->m_Opening)
                return;
            self->m_ModelLoad = nullptr;
            self->m_bModelLoaded = true;
            self->OnInternalConditionFinished(
                InternalConditionType::MODEL_LOAD_SUCCESS, true, engine::Handle<engine::Node>(model));
            self->TryReply();
        },
        failed);
}

void TunnelSceneView::OnLoadingPanelClosed(std::uint32_t opening)
{
    // Closing the panel of an earlier opening must not count for the current one.
    if (opening != m_Opening)
        return;
    m_bPanelClosed = true;
    TryReply();
}

void TunnelSceneView::TryReply()
{
    if (!m_bReplyPending || !m_bPanelClosed || !m_bModelLoaded || !m_OpeningConfig)
        return;
    // Cleared before sending, so a second call cannot reply again.
    m_bReplyPending = false;
    const BIMTunnelBaseConfig& config = *m_OpeningConfig;
    // Unit 7 from projectData and sub-unit 12 give the text "7#@12"; without projectData, UnitID
    // takes the place of the 7.
    const int unit = config.projectData ? config.projectData->unit_id : config.UnitID;
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(OpenedReply(), std::to_string(unit) + "#@" + std::to_string(config.SubUnitID)));
}

void TunnelSceneView::FailOpening(const std::string& text, bool tellHost)
{
    if (!m_bReplyPending)
        return;
    // Cleared before the panel is hidden: if hiding it runs OnFinish, TryReply then finds nothing
    // pending and sends no success after a failure.
    m_bReplyPending = false;
    UIMgr::HidePanel(LoadingPanelName());
    if (tellHost)
        SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ShowMessageBox, text));
}

void TunnelSceneView::EndOpening()
{
    ++m_Opening; // drops the pending reply and late loads
    m_bReplyPending = false;
    m_bSceneRequested = false;
    // The number alone already silences the callbacks; cancelling also gives up the load request
    // itself.
    if (m_ModelLoad) {
        CancelLoadingRequest(m_ModelLoad);
        m_ModelLoad = nullptr;
    }
    m_OpeningConfig.reset();
}
