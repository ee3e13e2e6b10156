#pragma once
// Picks one unit of the model by tap: the tapped node is outlined until another unit or empty
// space is tapped. The pickers of the bridge, beam-yard and tunnel-rock views build on it.

#include "framework/QViewModuleBase.h"

#include "services/camera/CameraControllerData.h"

#include "modelgen/PipeHighlightableObject.h"

#include "engine/Object.h"

#include <memory>

class BIMSelectionModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override {}
    // Removes every tap action of the default camera, not only this module's.
    void Dispose() override;

    virtual void HitUnit(const engine::RaycastHit& hit);
    virtual void UnHitUnit();
    void ShowOutline(engine::Node* node);

    engine::Node* LastUnitSelected() const { return m_LastUnitSelected.Get(); }
    modelgen::PipeHighlightableObject* LastOutline() const { return m_LastOutline.Get(); }

protected:
    engine::Handle<engine::Node> m_LastUnitSelected;
    std::shared_ptr<CameraRaycastHitActionData> m_CameraRaycastHitActionData;
    std::shared_ptr<CameraActionData> m_CameraActionData;
    engine::Handle<modelgen::PipeHighlightableObject> m_LastOutline;
};
