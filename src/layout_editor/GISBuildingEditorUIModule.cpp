/*
 * Waits for the building configuration and the proposed structures, then wraps the structures in
 * present data and refreshes the present with them.
 */
#include "GISBuildingEditorUIModule.h"

#include "GISBuildingEditorUIPresent.h"

#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"

using IC = InternalConditionType;

void GISBuildingEditorUIModule::Initialize()
{
    AddInternalCondition(IC::BIM_CONFIG_LOADED, true);
    AddInternalCondition(IC::GIS_BUILDINGS_DATA, true);
}

void GISBuildingEditorUIModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto data = std::make_shared<GISBuildingEditorUIPresentData>();
    // Without this entry BuildingData stays null, and the present is refreshed all the same.
    if (const InternalConditionData* c = conditions.get(std::string(IC::GIS_BUILDINGS_DATA)))
        data->BuildingData = c->data.Share<QueryProjectLibraryProposedStructuresResponse>();
    RefreshPresent(QBody(data));
}
