/*
 * Moves buildings to new ids in place: dictionary key, record, node name and snapshots change
 * together. A rename is skipped when the new id is already taken or the old one is absent.
 */
#include "GISBuildingPlacementModule.h"

#include "SavedIdRenames.h"

#include "engine/Node.h"

void GISBuildingPlacementModule::OnSaveBuildingsData(int, QMsg* msg)
{
    for (const auto& [from, to] : SavedIdRenames(msg)) {
        if (m_BuildPlaceDic.contains(to))
            continue;
        auto it = m_BuildPlaceDic.find(from);
        if (it == m_BuildPlaceDic.end())
            continue;
        it->first = to;
        if (CurOperateBuilding* building = it->second.get()) {
            building->BuildingID = to;
            if (engine::Node* root = building->CursorOnBuilding.Get())
                root->SetName(std::to_string(to));
        }
        m_BuildingTimeMachine->RenameSnapShot(from, to);
    }
}
