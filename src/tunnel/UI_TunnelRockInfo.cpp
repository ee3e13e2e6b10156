/*
 * Shows one rock record at a time and moves the highlight between labels. Refresh fills in the
 * content and the proposal button, then passes the highlight from m_LastData to the new record;
 * OnHide turns it off, and OnClose only forgets the record.
 */
#include "UI_TunnelRockInfo.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"

#include "framework/LocalizationManager.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <typeinfo>

bool UI_TunnelRockInfo::IsDataTypeMatched(const UI_UnitInfoBaseData& data) const
{
    return typeid(data) == typeid(UI_TunnelRockInfoData);
}

void UI_TunnelRockInfo::SetAnchor(const UI_UnitInfoBaseData& uiData)
{
    AnchorAtHalfWidth(uiData);
}

void UI_TunnelRockInfo::Refresh()
{
    auto data = std::dynamic_pointer_cast<UI_TunnelRockInfoData>(m_Data);
    if (!data)
        return;
    AddPlainContent(data->content);
    const LocalizationManager* localization = LocalizationManager::Instance();
    engine::Handle<UI_TunnelRockInfo> self(this);
    AddFunction(localization ? localization->GetText(KEY_PROPOSAL) : KEY_PROPOSAL, [self] {
        if (UI_TunnelRockInfo* panel = self.Get())
            panel->ShowTunnelRockProposal();
    });
    // Off comes before on, so refreshing the same label again leaves it lit.
    SetHighlight(m_LastData.get(), false);
    m_LastData = data;
    SetHighlight(m_LastData.get(), true);
}

void UI_TunnelRockInfo::SetHighlight(const UI_TunnelRockInfoData* data, bool on)
{
    // A null record is allowed, as on the first Refresh.
    engine::Node* label = data ? data->unitTransform.Get() : nullptr;
    if (label && label->ChildCount() > 0)
        label->GetChild(0)->SetActive(on);
}

void UI_TunnelRockInfo::OnHide()
{
    SetHighlight(m_LastData.get(), false);
}

void UI_TunnelRockInfo::OnClose()
{
    m_LastData.reset();
}

void UI_TunnelRockInfo::ShowTunnelRockProposal()
{
    // The record is looked up at the click, so the command carries what the panel holds then, and
    // nothing is sent when there is none.
    auto data = std::dynamic_pointer_cast<UI_TunnelRockInfoData>(m_Data);
    if (!data)
        return;
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(APICommand::ShowTunnelRockProposal, CommandText::Dump(WriteJsonRecord(data->rockData))));
}
