/*
 * Waits for two conditions, then opens the tool bar panel and ties its plane-height bar to the
 * scene. The height event finishes one condition and carries the range as that condition's data.
 * When all are finished the panel is requested, and OnEnabled sets up the bar, whose changes are
 * sent on as RefreshColliderObjPosition.
 */
#include "SimBuildingOptionsPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"

using IC = InternalConditionType;

float SimBuildingOptionsPresent::HeightRatio(const glm::vec2& rangeY)
{
    // A path height of 30 on a terrain height of 120 gives 0.25.
    return rangeY.y != 0.0f ? rangeY.x / rangeY.y : 0.0f;
}

void SimBuildingOptionsPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    AddInternalCondition(IC::COLLIDER_OBJECT_LOADED, true);
    AddInternalCondition(IC::SIM_PATH_HEIGHT_INIT, true);
    RegisterEvent<&SimBuildingOptionsPresent::InitializeBuildingOptionPanel>(QEventID::InitializeBuildingOptionPanel);
    if (onInitFinished)
        onInitFinished({});
}

void SimBuildingOptionsPresent::InitializeBuildingOptionPanel(int, QMsg* msg)
{
    const glm::vec2* range = msg ? msg->Body.As<glm::vec2>() : nullptr;
    if (ClassExtention::IsNull<glm::vec2>(range))
        return;
    OnInternalConditionFinished(IC::SIM_PATH_HEIGHT_INIT, true, QBody(*range));
}

void SimBuildingOptionsPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // One request is enough until the present is closed, even if the conditions are reported
    // finished again.
    if (m_bPanelRequested)
        return;
    const InternalConditionData* height = conditions.get(std::string(IC::SIM_PATH_HEIGHT_INIT));
    const glm::vec2* range = height ? height->data.As<glm::vec2>() : nullptr;
    m_RangeY = range ? *range : glm::vec2(0.0f);
    m_bPanelRequested = true;
    // The panel may arrive after this object is gone, so the callback holds a handle and asks it
    // again.
    engine::Handle<SimBuildingOptionsPresent> self(this);
    UIMgr::OpenPanel(UI_BuildingOptions::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        SimBuildingOptionsPresent* present = self.Get();
        auto* options = dynamic_cast<UI_BuildingOptions*>(panel);
        if (!present || !options)
            return;
        // Stored before bInit, because OnEnabled reads it.
        present->m_Panel = options;
        present->bInit(true);
    });
}

void SimBuildingOptionsPresent::OnEnabled()
{
    UI_BuildingOptions* panel = m_Panel.Get();
    engine::ui::Scrollbar* bar = panel ? panel->Scrollbar_PlaneHeight.Get() : nullptr;
    if (!bar)
        return;
    // Enabling again would otherwise add a second listener and send each change twice.
    bar->onValueChanged.RemoveAllListeners();
    engine::Handle<SimBuildingOptionsPresent> self(this);
    bar->onValueChanged.AddListener([self](float value) {
        if (SimBuildingOptionsPresent* present = self.Get())
            present->SendEvent(QEventID::RefreshColliderObjPosition, QBody(value));
    });
    bar->SetValue(HeightRatio(m_RangeY));
}

void SimBuildingOptionsPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BuildingOptions::NAME);
    m_Panel.Reset();
    // Lets a later opening ask for the panel again.
    m_bPanelRequested = false;
    QViewModulePresentEnabledBase::CloseViewModulePresent();
}
