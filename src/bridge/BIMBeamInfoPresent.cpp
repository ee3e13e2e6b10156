/*
 * Opens the beam panel and the bed panel once the model and the pieces have both arrived, and
 * keeps a handle to each. Both handles stay empty until the matching callback has run, and closing
 * empties them again.
 */
#include "BIMBeamInfoPresent.h"

#include "app/InternalConditionType.h"

#include "framework/UIMgr.h"

#include "engine/Node.h"

void BIMBeamInfoPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(InternalConditionType::BIM_BEAM_PROGRESS_DATA, true);
    if (onInitFinished)
        onInitFinished({});
}

void BIMBeamInfoPresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    engine::Handle<BIMBeamInfoPresent> self(this);
    // Both calls pass the same base panel name; the template argument decides which class the
    // panel gets.
    UIMgr::OpenPanel<UI_BeamInfo>(UI_UnitInfoBase::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        auto* info = dynamic_cast<UI_BeamInfo*>(panel);
        // The present may be gone by the time the panel is ready, so it is reached through the
        // handle and checked.
        if (BIMBeamInfoPresent* present = self.Get(); present && info) {
            present->m_PanelBeamInfo = info;
            info->GetNode()->SetAsFirstSibling();
        }
    });
    UIMgr::OpenPanel<UI_BedInfo>(UI_UnitInfoBase::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        auto* info = dynamic_cast<UI_BedInfo*>(panel);
        if (BIMBeamInfoPresent* present = self.Get(); present && info) {
            present->m_PanelBedInfo = info;
            info->GetNode()->SetAsFirstSibling();
        }
    });
}

void BIMBeamInfoPresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BeamInfo::NAME);
    UIMgr::ClosePanel(UI_BedInfo::NAME);
    m_PanelBeamInfo.Reset();
    m_PanelBedInfo.Reset();
}
