/*
 * Routes each completion of the conditions by m_InitState, which the subclass sets, and boxes the
 * resulting tables with their state for the present.
 */
#include "GISBuildingStatueBaseModule.h"

void GISBuildingStatueBaseModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    if (!m_InitState)
        InitBuildData(conditions);
    else
        RefreshBuildData(conditions);
}

void GISBuildingStatueBaseModule::RefreshDataToPresent(std::shared_ptr<BuildOriginalData> data, BuildDataStatue state)
{
    auto box = std::make_shared<BuildDataBox>();
    box->Data = std::move(data);
    box->State = state;
    RefreshPresent(QBody(box));
}
