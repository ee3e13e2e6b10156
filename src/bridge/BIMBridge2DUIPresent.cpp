/*
 * Opens two panels in sequence: once the conditions are in, the side panel is opened, and its
 * loaded callback fills it and then opens the minimap. The minimap has to come second because its
 * node is attached beneath the side panel's Location. Both panels arrive through callbacks, so
 * their handles can be empty for a while, and the event handlers test them before use.
 */
#include "BIMBridge2DUIPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/UIMgr.h"

#include "engine/Node.h"

using ICT = InternalConditionType;

void BIMBridge2DUIPresent::InitInternalCondition()
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
}

void BIMBridge2DUIPresent::InitRegisterEvents()
{
    RegisterEvent<&BIMBridge2DUIPresent::APIChangeBridgeLocation>(QEventID::APIChangeBridgeLocation);
    RegisterEvent<&BIMBridge2DUIPresent::EnableCheckMode>(QEventID::EnableCheckMode);
    RegisterEvent<&BIMBridge2DUIPresent::DisableCheckMode>(QEventID::DisableCheckMode);
}

// Reports completion at once. The panels open later, when the conditions are met, so this callback
// does not mean that they exist.
void BIMBridge2DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    if (onInitFinished)
        onInitFinished({});
}

void BIMBridge2DUIPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_BRIDGE_PROGRESS_DATA));
    m_Config = config ? config->data.Share<BIMBridgeConfig>() : nullptr;
    m_DictQueryProgressRateSummaryResult = progress ? progress->data.Share<BIMBridgeProgressDict>() : nullptr;
    // Only the configuration is required. Without progress data the panel still opens, and its
    // location list is refreshed with a null dictionary.
    if (ClassExtention::IsNull<BIMBridgeConfig>(m_Config))
        return;
    // Points at the uiData member while owning the whole configuration, so the panel's data
    // outlives a reset of m_Config. The minimap data below is shared in the same way.
    std::shared_ptr<UI_BIMBridgeData> data(m_Config, &m_Config->uiData);
    engine::Handle<BIMBridge2DUIPresent> self(this);
    UIMgr::OpenPanel<UI_BIMBridge>(UI_BIMBridge::NAME, data, UILevel::Common, [self](IPanel* panel) {
        if (BIMBridge2DUIPresent* present = self.Get())
            present->OnPanelLoaded(dynamic_cast<UI_BIMBridge*>(panel));
    });
}

void BIMBridge2DUIPresent::OnPanelLoaded(UI_BIMBridge* panel)
{
    // The panel is null here if the loaded one was of another type, since the caller uses
    // dynamic_cast.
    if (!panel || !m_Config)
        return;
    m_Panel = panel;
    panel->RefreshProjectPanel(m_Config->projectData.get());
    panel->RefreshSubProjectLocation(m_DictQueryProgressRateSummaryResult.get());
    std::shared_ptr<UI_MinimapData> minimap(m_Config, &m_Config->minimapData);
    engine::Handle<BIMBridge2DUIPresent> self(this);
    UIMgr::OpenPanel<UI_Minimap>(UI_Minimap::NAME, minimap, UILevel::Common, [self](IPanel* loaded) {
        BIMBridge2DUIPresent* present = self.Get();
        auto* map = dynamic_cast<UI_Minimap*>(loaded);
        if (!present || !map)
            return;
        present->m_PanelMinimap = map;
        // Carried in the side panel, so it slides with it.
        if (UI_BIMBridge* side = present->m_Panel.Get(); side && side->Location)
            map->GetNode()->SetParent(side->Location->GetNode(), false);
    });
}

// Repeats the two refreshes of OnPanelLoaded. A change before the panel has loaded needs no work
// here, as loading fills the panel anyway.
void BIMBridge2DUIPresent::OnSystemLanguageChanged(LanguageId)
{
    UI_BIMBridge* panel = m_Panel.Get();
    if (!panel || !m_Config)
        return;
    panel->RefreshProjectPanel(m_Config->projectData.get());
    panel->RefreshSubProjectLocation(m_DictQueryProgressRateSummaryResult.get());
}

// A choice that arrives before the side panel has loaded is dropped, not kept for later.
void BIMBridge2DUIPresent::APIChangeBridgeLocation(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(id))
        return;
    if (UI_BIMBridge* panel = m_Panel.Get())
        panel->APIChangeBridgeLocation(*id);
}

// Hides the panels instead of closing them, so the handles stay set and DisableCheckMode can show
// the same panels again.
void BIMBridge2DUIPresent::EnableCheckMode(int, QMsg*)
{
    if (UI_BIMBridge* panel = m_Panel.Get())
        panel->Hide();
    if (UI_Minimap* map = m_PanelMinimap.Get())
        map->Hide();
}

void BIMBridge2DUIPresent::DisableCheckMode(int, QMsg*)
{
    if (UI_BIMBridge* panel = m_Panel.Get())
        panel->Show();
    if (UI_Minimap* map = m_PanelMinimap.Get())
        map->Show();
}

void BIMBridge2DUIPresent::CloseViewModulePresent()
{
    // The minimap hangs beneath the side panel, so it is closed by its own name before its parent
    // goes.
    UIMgr::ClosePanel(UI_Minimap::NAME);
    UIMgr::ClosePanel(UI_BIMBridge::NAME);
    m_Panel.Reset();
    m_PanelMinimap.Reset();
}
