/*
 * Turns a chosen location into data for the summary label. The progress dictionary is stored once
 * both conditions are in; each location event then looks up its name there and pushes the match to
 * the present through RefreshPresent.
 */
#include "BIMBridge3DUIModule.h"

#include "UI_BIMBridge3D.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"

using ICT = InternalConditionType;

void BIMBridge3DUIModule::InitInternalCondition()
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
}

void BIMBridge3DUIModule::InitRegisterEvents()
{
    RegisterEvent<&BIMBridge3DUIModule::ChangeBridgeLocation>(QEventID::ChangeBridgeLocation);
}

void BIMBridge3DUIModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_BRIDGE_PROGRESS_DATA));
    m_DictQueryProgressRateSummaryResult = progress ? progress->data.Share<BIMBridgeProgressDict>() : nullptr;
}

void BIMBridge3DUIModule::ChangeBridgeLocation(int, QMsg* msg)
{
    const BIMBridgeLocationData* location = msg ? msg->Body.As<BIMBridgeLocationData>() : nullptr;
    if (ClassExtention::IsNull<BIMBridgeLocationData>(location))
        return;
    // The location's name is the dictionary key. A location that comes before the dictionary is
    // stored ends in the same logged error as an unknown name, and the present keeps what it had.
    const QueryBridgeBimSchemeResult* record
        = m_DictQueryProgressRateSummaryResult ? m_DictQueryProgressRateSummaryResult->results.get(location->name) : nullptr;
    if (!record) {
        engine::LogError("Can not find QueryProgressRateSummaryResult " + location->name);
        return;
    }
    auto data = std::make_shared<UI_BIMBridge3DData>();
    // Record and location are copied into the new object, so it depends on neither the dictionary
    // nor the message.
    data->result = *record;
    data->locationData = *location;
    RefreshPresent(QBody(data));
}
