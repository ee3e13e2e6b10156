/*
 * Closes the base panel first, then destroys the nodes still alive behind its handles and empties
 * the list.
 */
#include "UI_LocationPlus.h"

#include "framework/ClassExtention.h"

#include "engine/Node.h"

void UI_LocationPlus::OnClose()
{
    UI_Location::OnClose();
    for (const auto& obj : m_InfoTempBuildObj)
        if (engine::Node* node = obj.Get())
            ObjectExtension::DestroySelf(node);
    m_InfoTempBuildObj.clear();
    m_bShowTempBuild = false;
}
