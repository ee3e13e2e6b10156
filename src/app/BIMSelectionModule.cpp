/*
 * Keeps at most one node outlined in answer to the camera's raycasts. Once the internal conditions
 * are met it registers a hit and a miss action, which lead to HitUnit and UnHitUnit. A hit moves
 * the outline to the new node and a miss destroys it; two handles carry the selected node and its
 * outline from one call to the next.
 */
#include "BIMSelectionModule.h"

#include "framework/QEventID.h"

#include "engine/Node.h"
#include "engine/World.h"

void BIMSelectionModule::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // A repeated call withdraws the pair registered before while the members still point to it;
    // after the assignments below, the old objects could no longer be named in the remove events.
    if (m_CameraRaycastHitActionData)
        SendEvent(QEventIDCamera::RemoveRaycastSuccessAction, m_CameraRaycastHitActionData);
    if (m_CameraActionData)
        SendEvent(QEventIDCamera::RemoveRaycastFailedAction, m_CameraActionData);
    // bound to this module's lifetime: a destroyed module is never called back
    engine::Handle<BIMSelectionModule> self(this);
    auto hit = std::make_shared<const std::function<void(const engine::RaycastHit&)>>([self](const engine::RaycastHit& h) {
        if (BIMSelectionModule* module = self.Get())
            module->HitUnit(h);
    });
    auto miss = std::make_shared<const std::function<void()>>([self] {
        if (BIMSelectionModule* module = self.Get())
            module->UnHitUnit();
    });
    m_CameraRaycastHitActionData = std::make_shared<CameraRaycastHitActionData>(hit);
    m_CameraActionData = std::make_shared<CameraActionData>(miss);
    SendEvent(QEventIDCamera::AddRaycastSuccessAction, m_CameraRaycastHitActionData);
    SendEvent(QEventIDCamera::AddRaycastFailedAction, m_CameraActionData);
}

void BIMSelectionModule::Dispose()
{
    SendEvent(QEventIDCamera::RemoveAllRaycastSuccessAction);
    SendEvent(QEventIDCamera::RemoveAllRaycastFailedAction);
}

void BIMSelectionModule::HitUnit(const engine::RaycastHit& hit)
{
    engine::Node* node = hit.node.Get();
    // A hit on the node already selected changes nothing, so its outline is not destroyed and
    // rebuilt.
    if (!node || node == m_LastUnitSelected.Get())
        return;
    ShowOutline(node);
    m_LastUnitSelected = node;
}

void BIMSelectionModule::ShowOutline(engine::Node* node)
{
    if (!node)
        return;
    auto* own = node->GetComponent<modelgen::PipeHighlightableObject>();
    if (auto* last = m_LastOutline.Get()) {
        last->SetEnabled(false);
        last->GetWorld().Destroy(last);
    }
    // If the node already carried the last outline, own is the component just destroyed above. Its
    // pending mark forces a fresh one instead of enabling one that is about to vanish.
    if (!own || own->IsDestroyPending())
        own = node->AddComponent<modelgen::PipeHighlightableObject>();
    else
        own->SetEnabled(true);
    m_LastOutline = own;
}

void BIMSelectionModule::UnHitUnit()
{
    if (auto* last = m_LastOutline.Get())
        last->GetWorld().Destroy(last);
    m_LastOutline.Reset();
    m_LastUnitSelected.Reset();
}
