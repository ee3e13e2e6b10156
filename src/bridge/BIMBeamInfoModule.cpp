/*
 * Turns picks in the yard into events for the info panels. A beam is answered at once from the
 * dictionary that SetBeamObjectData delivers, while a bed sends a request and is shown when
 * OnBedInfoLoaded receives the answer. Beds are classified by their parent node, compared with the
 * roots found once the model has loaded. A miss and the check mode both go through UnHitUnit.
 */
#include "BIMBeamInfoModule.h"

#include "BIMBeamRecords.h"

#include "app/InternalConditionType.h"

#include "framework/QEventID.h"

#include "engine/Log.h"

using ICT = InternalConditionType;

void BIMBeamInfoModule::Initialize()
{
    AddInternalCondition(ICT::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(ICT::BIM_BEAM_PROGRESS_DATA, true);
    if (!HasPrivateEvent(int(QEventID::EnableCheckMode)))
        RegisterEvent<&BIMBeamInfoModule::EnableCheckMode>(QEventID::EnableCheckMode);
    if (!HasPrivateEvent(int(QEventID::SetBeamObjectData)))
        RegisterEvent<&BIMBeamInfoModule::SetBeamObjectData>(QEventID::SetBeamObjectData);
    if (!HasPrivateEvent(int(QEventID::OnRequestQueryWisdomBedPieceInfoLoaded)))
        RegisterEvent<&BIMBeamInfoModule::OnBedInfoLoaded>(QEventID::OnRequestQueryWisdomBedPieceInfoLoaded);
}

void BIMBeamInfoModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const engine::Handle<engine::Node>* root = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    // A missing or differently typed condition body leaves an empty handle instead of the root of
    // an earlier model.
    m_ModelRootObj = root ? *root : engine::Handle<engine::Node>();
    m_ModelRoot = m_ModelRootObj;
    // The roots are looked up before the base class handles the conditions, so SelectBed can
    // already compare parents from then on.
    m_Roots.Find(m_ModelRoot.Get());
    BIMSelectionModule::OnAllInternalConditionsFinished(conditions);
}

void BIMBeamInfoModule::HitUnit(const engine::RaycastHit& hit)
{
    engine::Node* node = hit.node.Get();
    if (!node)
        return;
    BIMSelectionModule::HitUnit(hit);
    // rfind with position 0 is a prefix test: "YZL-12" is a beam, "A-YZL" is not. Every other node
    // that is hit is treated as a bed.
    if (node->GetName().rfind(TAG_BEAM, 0) == 0)
        SelectBeam(node);
    else
        SelectBed(node);
}

void BIMBeamInfoModule::SelectBeam(engine::Node* beam)
{
    // Gives null both before the dictionary has arrived and for a model it does not hold; either
    // way the error is logged and no panel event is sent.
    const QueryWisdomBeamPieceInfoResult* piece = m_DictBeamModel ? m_DictBeamModel->find(beam) : nullptr;
    if (!piece) {
        engine::LogError("Can not find beam data : " + beam->GetName());
        return;
    }
    auto data = std::make_shared<UI_BeamInfoData>();
    data->beam_component_number = beam->GetName();
    data->bridge_component_type = app::BridgeUnitType::YZL;
    data->unitTransform = beam;
    // The piece is copied, so the panel's data stays valid when a later message replaces the
    // dictionary.
    data->result = *piece;
    SendEvent(QEventID::ShowInfoPanel, data);
}

void BIMBeamInfoModule::SelectBed(engine::Node* bed)
{
    auto data = std::make_shared<UI_BedInfoData>();
    data->unitTransform = bed;
    engine::Node* parent = bed->GetParent();
    // The null test matters: a root that was not found also gives null, and a bed without a parent
    // would otherwise match it.
    if (parent && parent == m_Roots.steelBinding.Get()) {
        data->bedType = BedType::SteelBinding;
        data->daily_progress_info_bz_num = bed->GetName();
    } else if (parent && parent == m_Roots.normal.Get()) {
        data->bedType = BedType::Normal;
        data->daily_progress_info_lm_num = bed->GetName();
    } else if (parent && (parent->GetName() == BeamYardRoots::STORE_25 || parent->GetName() == BeamYardRoots::STORE_30)) {
        // Both store roots are recognised by node name instead of by handle and lead to the same
        // bed type.
        data->bedType = BedType::Store;
        data->daily_progress_info_cl_num = bed->GetName();
    } else {
        // Under any other parent no number field is filled in, yet the request is still sent.
        data->bedType = BedType(0);
    }
    SendEvent(QEventID::RequestQueryWisdomBedPieceInfo, data);
}

void BIMBeamInfoModule::OnBedInfoLoaded(int, QMsg* msg)
{
    std::shared_ptr<UI_BedInfoData> data = msg ? msg->Body.Share<UI_BedInfoData>() : nullptr;
    if (data)
        SendEvent(QEventID::ShowInfoPanel, data);
}

void BIMBeamInfoModule::SetBeamObjectData(int, QMsg* msg)
{
    // A message without a dictionary clears the old one, after which beam picks find no piece.
    m_DictBeamModel = msg ? msg->Body.Share<BIMBeamObjectDict>() : nullptr;
}

void BIMBeamInfoModule::UnHitUnit()
{
    BIMSelectionModule::UnHitUnit();
    // Sent without a body and regardless of whether anything was selected.
    SendEvent(QEventID::HideInfoPanel);
}

void BIMBeamInfoModule::EnableCheckMode(int, QMsg*)
{
    UnHitUnit();
}

void BIMBeamInfoModule::Dispose()
{
    BIMSelectionModule::Dispose();
    m_DictBeamModel.reset();
    m_Roots = BeamYardRoots {};
    m_ModelRoot.Reset();
    m_ModelRootObj.Reset();
}
