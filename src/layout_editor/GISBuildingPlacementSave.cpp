#include "GISBuildingPlacementModule.h"

#include "app/PostUrlResponses.h"

#include "engine/Node.h"

void GISBuildingPlacementModule::OnSaveBuildingsData(int, QMsg* msg)
{
    const auto* answer = msg ? msg->Body.As<UploadProjectLibraryProposedStructuresResponse>() : nullptr;
    if (!answer)
        return;
    for (const UploadProjectLibraryProposedStructuresResult& r : answer->result) {
        if (r.your_id == r.my_id || m_BuildPlaceDic.contains(r.my_id))
            continue;
        auto it = m_BuildPlaceDic.find(r.your_id);
        if (it == m_BuildPlaceDic.end())
            continue;
        it->first = r.my_id;
        if (CurOperateBuilding* building = it->second.get()) {
            building->BuildingID = r.my_id;
            if (engine::Node* root = building->CursorOnBuilding.Get())
                root->SetName(std::to_string(r.my_id));
        }
        m_BuildingTimeMachine->RenameSnapShot(r.your_id, r.my_id);
    }
}
