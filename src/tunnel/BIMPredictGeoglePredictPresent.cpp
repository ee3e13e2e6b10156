#include "BIMPredictGeoglePredictPresent.h"

#include "TunnelText.h"

#include "app/APICommandData.h"
#include "app/GlobalUtility.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "modelgen/PipeHighlightableObject.h"

#include "services/MeshSource.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"

#include <cmath>

namespace {

bool StartsWith(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void BIMPredictGeoglePredictPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    RegisterEvent<&BIMPredictGeoglePredictPresent::PresentOutLinePredict>(QEventID::PresentOutLinePredict);
    RegisterEvent<&BIMPredictGeoglePredictPresent::PresentChangePredcitonPile>(QEventID::PresentChangePredcitonPile);
    RegisterEvent<&BIMPredictGeoglePredictPresent::ShowTunnelPredictionPart>(QEventID::ShowTunnelPredictionPart);
    if (onInitFinished)
        onInitFinished({});
    bInit(true);
}

float BIMPredictGeoglePredictPresent::BandCentre(double start, double subUnitStart, float length, bool forward)
{
    const double half = double(length) / 2.0;
    return float(forward ? (start - subUnitStart) + half : (start - subUnitStart) - half);
}

void BIMPredictGeoglePredictPresent::DestroyCopy()
{
    if (engine::Node* copy = m_PredictTunnel.Get())
        copy->GetWorld().DestroyImmediate(copy);
    m_PredictTunnel.Reset();
    m_Bands.clear();
}

void BIMPredictGeoglePredictPresent::Refresh(QBody body)
{
    auto data = body.Share<Module::PredictGeoglePredictModuleData>();
    if (ClassExtention::IsNull<Module::PredictGeoglePredictModuleData>(data))
        return;
    DestroyCopy();
    m_ModelRoot = data->RootModel;
    m_DictParts = data->DictParts;
    m_TunnelInfoDic = data->TunnelInfoDic;
    m_GeologyPredicOutlineDic = data->GeologyPredicOutlineDic;
    m_RockLevelColor = data->RockLevelColor;
    m_TunnelScale = data->TunnelScale;
    engine::Node* root = m_ModelRoot.Get();
    m_TunnelModel = root ? root->Find("Tunnel") : nullptr;
    if (!data->Data) {
        engine::LogInfo("QueryGeologyPredictResponse data is null");
        return;
    }
    InstantiatePredictModel(*data->Data);

    if (m_HitAction)
        SendEvent(QEventIDCamera::RemoveRaycastSuccessAction, m_HitAction);
    if (m_MissAction)
        SendEvent(QEventIDCamera::RemoveRaycastFailedAction, m_MissAction);
    // Bound to this present's lifetime: a destroyed present is never called back.
    engine::Handle<BIMPredictGeoglePredictPresent> self(this);
    m_HitAction = std::make_shared<CameraRaycastHitActionData>(
        std::make_shared<const std::function<void(const engine::RaycastHit&)>>([self](const engine::RaycastHit& hit) {
            if (BIMPredictGeoglePredictPresent* present = self.Get())
                present->OnTapHit(hit);
        }));
    m_MissAction = std::make_shared<CameraActionData>(std::make_shared<const std::function<void()>>([self] {
        if (BIMPredictGeoglePredictPresent* present = self.Get())
            present->OnTapMissed();
    }));
    SendEvent(QEventIDCamera::AddRaycastSuccessAction, m_HitAction);
    SendEvent(QEventIDCamera::AddRaycastFailedAction, m_MissAction);
}

void BIMPredictGeoglePredictPresent::InstantiatePredictModel(const Module::GeologyPredictData& prediction)
{
    engine::Node* root = m_ModelRoot.Get();
    engine::Node* anchor = tunnelpredict::FindAnchor(root, prediction.Sub_Tunnel_ID);
    if (!anchor)
        return;
    const SubTunnelInfo* subUnit
        = m_TunnelInfoDic ? tunnelpredict::FindSubTunnel(*m_TunnelInfoDic, prediction.Sub_Tunnel_ID) : nullptr;
    if (!subUnit)
        return;
    engine::Node* tunnel = m_TunnelModel.Get();
    if (ClassExtention::IsNull<engine::Node>(tunnel, "Tunnel"))
        return;
    engine::World& world = GetWorld();
    engine::Node* copy = engine::Instantiate(*tunnel, root, false);
    copy->SetName("PredicatTunnel");
    copy->SetPosition(anchor->GetPosition());
    copy->SetActive(true);
    m_PredictTunnel = copy;
    engine::Node* upper = nullptr;
    engine::Node* lower = nullptr;
    for (size_t i = 0; i < copy->ChildCount(); ++i) {
        engine::Node* child = copy->GetChild(i);
        if (auto* renderer = child->GetComponent<engine::MeshRenderer>())
            world.DestroyImmediate(renderer);
        if (auto* filter = child->GetComponent<engine::MeshFilter>())
            world.DestroyImmediate(filter);
        if (auto* source = child->GetComponent<services::MeshSource>())
            world.DestroyImmediate(source);
        if (StartsWith(child->GetName(), "CZS"))
            upper = child;
        else if (StartsWith(child->GetName(), "CZX"))
            lower = child;
    }

    const bool forward
        = tunnelpredict::ReadPile(prediction.Start_Pile) < tunnelpredict::ReadPile(prediction.End_Plie);
    const engine::Handle<engine::Node>* upperPart = m_DictParts ? m_DictParts->get("CZS") : nullptr;
    const engine::Handle<engine::Node>* lowerPart = m_DictParts ? m_DictParts->get("CZX") : nullptr;
    for (const auto& [id, situation] : prediction.situationDic) {
        double s = tunnelpredict::ReadPileDouble(situation.predict_situation_start);
        double e = tunnelpredict::ReadPileDouble(situation.predict_situation_end);
        // An unreadable chainage would size a band from -1.
        if (s < 0.0 || e < 0.0) {
            engine::LogError("OutLinePredict situation chainage is invalid :" + std::to_string(id));
            continue;
        }
        s *= m_TunnelScale;
        e *= m_TunnelScale;
        const float length = float(std::fabs(s - e));
        auto record = std::make_shared<Module::PredictOutLineData>();
        record->data = situation;
        for (auto [part, parent, alpha] : { std::make_tuple(upperPart, upper, kUpperAlpha),
                 std::make_tuple(lowerPart, lower, kLowerAlpha) }) {
            engine::Node* templ = part ? part->Get() : nullptr;
            if (!templ || !parent)
                continue;
            engine::Node* band = MakeBand(*templ, parent, s, length, situation, forward, subUnit->TotalStartPile, alpha);
            record->OutLineList.emplace_back(band);
            m_Bands.emplace_back(band);
        }
        if (m_GeologyPredicOutlineDic)
            m_GeologyPredicOutlineDic->insert(id, record); // the first of an id wins
    }
}

engine::Node* BIMPredictGeoglePredictPresent::MakeBand(engine::Node& templ, engine::Node* parent, double start,
    float length, const QueryGeologyPredictList& situation, bool forward, double subUnitStart, float alpha)
{
    engine::Node* band = engine::Instantiate(templ, parent, false);
    band->SetName(std::to_string(situation.predict_situation_id));
    const float y = StartsWith(templ.GetName(), "CZS") ? 0.05f : -0.05f;
    band->SetLocalPosition({ 0.0f, y, BandCentre(start, subUnitStart, length, forward) });
    band->SetLocalScale({ 1.05f, 1.05f, length });
    band->AddComponent<engine::MeshCollider>();
    // Once the host has switched the bands, a new band follows that switch.
    if (m_bHostSwitched)
        band->SetActive(bEnabled());
    auto* renderer = band->GetComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Material> material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material)
        return band;
    const int queue = material->GetRenderQueue();
    if (std::shared_ptr<engine::Shader> shader = engine::ShaderLibrary::Find(kBandShader))
        material->SetShader(shader);
    if (m_RockLevelColor) {
        auto colour = m_RockLevelColor->find(situation.predict_situation_rock_dst);
        if (colour != m_RockLevelColor->end()) {
            engine::Color value = app::GlobalUtility::HexToRgb(colour->second);
            value.w = alpha;
            material->SetColor("_Color_Add", value);
        }
    }
    for (const char* texture : { "_BaseMap", "_BumpMap", "_Tex_ORMH" })
        material->SetTexture(texture, nullptr);
    material->SetRenderQueue(queue + 1000);
    return band;
}

// ---- outlines and taps ----------------------------------------------------------------------

void BIMPredictGeoglePredictPresent::SwitchOffOutlines()
{
    for (engine::Handle<modelgen::PipeHighlightableObject>& outline : m_LastOutline)
        if (modelgen::PipeHighlightableObject* component = outline.Get())
            component->SetEnabled(false);
    m_LastOutline.clear();
}

void BIMPredictGeoglePredictPresent::Outline(const Module::PredictOutLineData& record)
{
    for (const engine::Handle<engine::Node>& handle : record.OutLineList) {
        engine::Node* band = handle.Get();
        if (!band)
            continue;
        auto* outline = band->GetComponent<modelgen::PipeHighlightableObject>();
        if (!outline)
            outline = band->AddComponent<modelgen::PipeHighlightableObject>();
        else
            outline->SetEnabled(true);
        m_LastOutline.emplace_back(outline);
    }
}

void BIMPredictGeoglePredictPresent::PresentOutLinePredict(int, QMsg* msg)
{
    auto record = msg ? msg->Body.Share<Module::PredictOutLineData>() : nullptr;
    if (ClassExtention::IsNull<Module::PredictOutLineData>(record))
        return;
    SwitchOffOutlines();
    Outline(*record);
    engine::Node* first = record->OutLineList.empty() ? nullptr : record->OutLineList.front().Get();
    if (!first)
        return;
    auto move = std::make_shared<CameraAnimationData>();
    move->position = first->GetPosition();
    move->rotation = { 30.0f, -90.0f, 0.0f };
    move->distance = 300.0f;
    move->bSaveData = false;
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, move);
}

void BIMPredictGeoglePredictPresent::OnTapHit(const engine::RaycastHit& hit)
{
    engine::Node* node = hit.node.Get();
    std::optional<int> id = node ? tunneltext::ParseInt(node->GetName()) : std::nullopt;
    const std::shared_ptr<Module::PredictOutLineData>* record
        = id && m_GeologyPredicOutlineDic ? m_GeologyPredicOutlineDic->get(*id) : nullptr;
    if (!record || !*record)
        return;
    SwitchOffOutlines();
    Outline(**record);
    SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ChangePrediction, std::to_string(*id)));
}

void BIMPredictGeoglePredictPresent::OnTapMissed()
{
    SwitchOffOutlines();
    SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ChangePrediction, {}));
}

// ---- change of prediction, show and hide, closing -------------------------------------------

void BIMPredictGeoglePredictPresent::PresentChangePredcitonPile(int, QMsg* msg)
{
    auto prediction = msg ? msg->Body.Share<Module::GeologyPredictData>() : nullptr;
    if (ClassExtention::IsNull<Module::GeologyPredictData>(prediction))
        return;
    if (m_GeologyPredicOutlineDic)
        m_GeologyPredicOutlineDic->clear();
    m_LastOutline.clear();
    DestroyCopy();
    InstantiatePredictModel(*prediction);
}

void BIMPredictGeoglePredictPresent::ShowTunnelPredictionPart(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    std::optional<int> value = text ? tunneltext::ParseInt(*text) : std::nullopt;
    if (!value)
        return;
    m_bHostSwitched = true;
    bEnabled(*value == 1);
}

void BIMPredictGeoglePredictPresent::OnEnabled()
{
    for (engine::Handle<engine::Node>& band : m_Bands)
        if (engine::Node* node = band.Get())
            node->SetActive(true);
}

void BIMPredictGeoglePredictPresent::OnDisabled()
{
    for (engine::Handle<engine::Node>& band : m_Bands)
        if (engine::Node* node = band.Get())
            node->SetActive(false);
}

void BIMPredictGeoglePredictPresent::OnClosed()
{
    UnRegisterEvent<&BIMPredictGeoglePredictPresent::PresentOutLinePredict>(QEventID::PresentOutLinePredict);
    UnRegisterEvent<&BIMPredictGeoglePredictPresent::PresentChangePredcitonPile>(QEventID::PresentChangePredcitonPile);
    SendEvent(QEventIDCamera::RemoveAllRaycastSuccessAction);
    SendEvent(QEventIDCamera::RemoveAllRaycastFailedAction);
    m_HitAction.reset();
    m_MissAction.reset();
    m_LastOutline.clear();
    m_Bands.clear();
    m_GeologyPredicOutlineDic.reset();
    m_DictParts.reset();
    m_TunnelModel.Reset();
    m_ModelRoot.Reset();
    m_PredictTunnel.Reset();
    m_bHostSwitched = false;
}
