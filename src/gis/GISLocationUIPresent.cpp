/*
 * Waits for the two start-up conditions, then opens one panel and hands it the tag data and scale
 * ratio of the GIS configuration. The panel arrives through a callback, so the handlers read it
 * through a handle and do nothing while that handle is empty. OnEnabled and OnDisabled both go
 * through ApplyShow, while the scale event passes straight to the panel.
 */
#include "GISLocationUIPresent.h"

#include "GisConfig.h"
#include "UI_Location.h"
#include "UI_LocationPlus.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/UIMgr.h"

void GISLocationUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    RegisterEvent<&GISLocationUIPresent::ShowGisLocation3D>(QEventID::ShowGisLocation3D);
    RegisterEvent<&GISLocationUIPresent::SetGisLocation3DScale>(QEventID::SetGisLocation3DScale);
    if (onInitFinished)
        onInitFinished({});
}

void GISLocationUIPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    if (m_bPanelRequested)
        return;
    const InternalConditionData* condition = conditions.get(std::string(InternalConditionType::BIM_CONFIG_LOADED));
    std::shared_ptr<GisConfig> config = condition ? condition->data.Share<GisConfig>() : nullptr;
    // Returning before the flag is set leaves a later call free to open the panel once the
    // configuration has its project data.
    if (ClassExtention::IsNull<GisConfig>(config) || !config->projectGroupData)
        return;
    m_bPanelRequested = true;
    // The callback may run after this present is gone, so it holds a handle and checks it. The
    // captured config keeps the tag array alive, whose address Refresh receives.
    engine::Handle<GISLocationUIPresent> self(this);
    UIMgr::OpenPanel<UI_LocationPlus>(UI_Location::NAME, config->projectGroupData, UILevel::Common,
        [self, config](IPanel* panel) {
            GISLocationUIPresent* present = self.Get();
            auto* location = dynamic_cast<UI_LocationPlus*>(panel);
            if (!present || !location)
                return;
            present->m_Panel = location;
            location->Refresh(&config->arrayTagData, config->tagScaleRatio);
            present->bInit(true);
        });
}

void GISLocationUIPresent::OnEnabled()
{
    ApplyShow(true);
}

void GISLocationUIPresent::OnDisabled()
{
    ApplyShow(false);
}

void GISLocationUIPresent::ApplyShow(bool bShow)
{
    UI_LocationPlus* panel = m_Panel.Get();
    if (!panel)
        return;
    // The choice is recorded on the panel only after a host message; other enable changes just
    // show or hide the tags.
    if (m_bHostSwitched)
        panel->SetHostShowChoice(bShow);
    panel->ShowGisLocation3D(bShow);
}

void GISLocationUIPresent::OnClosed()
{
    UIMgr::ClosePanel<UI_LocationPlus>();
    m_Panel.Reset();
    m_bPanelRequested = false;
    m_bHostSwitched = false;
}

void GISLocationUIPresent::ShowGisLocation3D(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Set before bEnabled, so that an ApplyShow reached from that call already counts as the
    // host's choice.
    m_bHostSwitched = true;
    bEnabled(*value != 0);
}

void GISLocationUIPresent::SetGisLocation3DScale(int, QMsg* msg)
{
    const float* ratio = msg ? msg->Body.As<float>() : nullptr;
    if (ClassExtention::IsNull<float>(ratio))
        return;
    if (UI_LocationPlus* panel = m_Panel.Get())
        panel->SetGisLocation3DScale(*ratio);
}
