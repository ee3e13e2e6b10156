/*
 * Collects the configuration, the statistics and the piece answer as internal conditions, then
 * opens the yard panel on data that lives inside the configuration. The panel is held by a handle,
 * through which the check mode events hide and show it. Closing releases both the panel and the
 * configuration.
 */
#include "BIMBeam2DUIPresent.h"

#include "app/InternalConditionType.h"

#include "framework/UIMgr.h"

using ICT = InternalConditionType;

void BIMBeam2DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::BIM_BEAM_PROGRESS_DATA, true);
    AddInternalCondition(ICT::BIM_BEAM_SUMMARY_LOADED, true);
    // The check keeps a second initialization from registering the same handler twice.
    if (!HasPrivateEvent(int(QEventID::EnableCheckMode)))
        RegisterEvent<&BIMBeam2DUIPresent::EnableCheckMode>(QEventID::EnableCheckMode);
    if (!HasPrivateEvent(int(QEventID::DisableCheckMode)))
        RegisterEvent<&BIMBeam2DUIPresent::DisableCheckMode>(QEventID::DisableCheckMode);
    if (onInitFinished)
        onInitFinished({});
}

void BIMBeam2DUIPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    m_Config = config ? config->data.Share<BIMBeamConfig>() : nullptr;
    // Without a configuration there is no data to show, so no panel is opened.
    if (!m_Config)
        return;
    const InternalConditionData* summary = conditions.get(std::string(ICT::BIM_BEAM_SUMMARY_LOADED));
    // Optional: if the statistics are missing, the panel shows what the configuration already
    // holds.
    if (auto* stat = summary ? summary->data.As<QueryWisdomBeamFieldPieceStatResult>() : nullptr)
        m_Config->uiData.statResult = *stat;
    const InternalConditionData* pieces = conditions.get(std::string(ICT::BIM_BEAM_PROGRESS_DATA));
    std::shared_ptr<QueryWisdomBeamPieceInfoResponse> answer
        = pieces ? pieces->data.Share<QueryWisdomBeamPieceInfoResponse>() : nullptr;
    // The panel keeps the configuration's data alive through an aliasing pointer.
    std::shared_ptr<UI_BIMBeamData> data(m_Config, &m_Config->uiData);
    // A handle instead of a bare this, so the callback can tell whether the present still exists
    // when the panel is ready.
    engine::Handle<BIMBeam2DUIPresent> self(this);
    UIMgr::OpenPanel<UI_BIMBeam>(UI_BIMBeam::NAME, data, UILevel::Common, [self, answer](IPanel* panel) {
        BIMBeam2DUIPresent* present = self.Get();
        auto* beam = dynamic_cast<UI_BIMBeam*>(panel);
        if (!present || !beam)
            return;
        present->m_Panel = beam;
        // "30" is the starting choice; when there are pieces, the length given by the first one
        // replaces it below.
        beam->SwitchStoreRoot("30");
        beam->RefreshProjectPanel();
        if (answer && !answer->result.empty())
            beam->SwitchStoreRoot(answer->result.front().daily_progress_info_length);
    });
}

void BIMBeam2DUIPresent::EnableCheckMode(int, QMsg*)
{
    // The handle gives null before the panel has opened and after it has closed, and the event is
    // then ignored.
    if (UI_BIMBeam* panel = m_Panel.Get())
        panel->Hide();
}

void BIMBeam2DUIPresent::DisableCheckMode(int, QMsg*)
{
    if (UI_BIMBeam* panel = m_Panel.Get())
        panel->Show();
}

void BIMBeam2DUIPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BIMBeam::NAME);
    m_Panel.Reset();
    m_Config.reset();
}
