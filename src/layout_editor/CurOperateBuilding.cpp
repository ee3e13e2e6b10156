/*
 * Tears down a building record by destroying whichever of its two scene objects still live and
 * releasing its settings.
 */
#include "CurOperateBuilding.h"

#include "engine/World.h"

void CurOperateBuilding::Destory()
{
    ObstacleList.clear();
    if (engine::Node* root = CursorOnBuilding.Get())
        root->GetWorld().Destroy(root);
    if (engine::Node* panel = Operator3DUI.Get())
        panel->GetWorld().Destroy(panel);
    UIParam.reset();
    Mats.clear();
    Param.reset();
}
