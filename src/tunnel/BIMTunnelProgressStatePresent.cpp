/*
 * Draws the summarised tunnel: sub-units are placed along one axis with the gaps between them
 * closed, and each component type gets a segment for its finished length. For the two faces, CZS
 * and CZX, the remaining length is drawn as rock. Every sub-unit also gets a pivot at its dig
 * start, with the face pivot moved to the working face, and a geology pivot. The face distances
 * and the renderers of some component types are collected in two maps on the way, and these go out
 * with the TunnelSpwanFinished event once everything is spawned.
 */
#include "BIMTunnelProgressStatePresent.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/MaterialOverrides.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Segments no longer than this, in model units, are not spawned.
constexpr float kMinLength = 0.001f;
using T = TunnelUnitType_EN;

bool IsParamType(int type)
{
    // The range test relies on the enum values from EC to PSG being contiguous, so a type inserted
    // between them is included as well.
    return (type >= int(T::EC) && type <= int(T::PSG)) || type == int(T::ZDLG) || type == int(T::YDLG);
}

// Forward axis of a node in its parent's space.
glm::vec3 LocalForward(const engine::Node& node) { return node.GetLocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
} // namespace

void BIMTunnelProgressStatePresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    engine::LogInfo("TPSPresent InitComp : 组件初始化完毕!");
    if (onInitFinished)
        onInitFinished({});
}

// The number is added to the render queue of the segment's first material, so types with a higher
// value are drawn later when their materials start from the same queue. Types not listed keep
// their queue.
int BIMTunnelProgressStatePresent::QueueOffset(int type)
{
    switch (type) {
    case int(T::CZS): case int(T::CZX): return 1;
    case int(T::EC): case int(T::PSG): return 8;
    case int(T::YG): return 6;
    case int(T::YGHT): return 5;
    case int(T::ZPC): return 3;
    case int(T::ZDLG): return 4;
    case int(T::YDLG): return 7;
    case int(T::YGGJ): return 6;
    case int(T::ECGJ): return 9;
    default: return 0;
    }
}

// Gives each sub-unit its position along the tunnel, with gaps closed and overlaps kept. Piles
// 0-100, 150-200 and 180-260 get offsets 0, 100 and 130: the second follows the first directly,
// and the third starts 30 into the second, as its pile does. The list must be sorted by lower
// pile, since only earlier entries are looked at.
std::vector<float> BIMTunnelProgressStatePresent::Offsets(const std::vector<SubTunnelProgressData>& list)
{
    std::vector<float> offsets(list.size(), 0.0f);
    for (size_t k = 0; k < list.size(); ++k) {
        const double lower = list[k].LowerPile();
        double offset = 0.0;
        for (size_t j = 0; j < k; ++j) {
            const double lowerJ = list[j].LowerPile();
            const double upperJ = lowerJ + list[j].TotalLength;
            // An overlap is reported but does not stop the build.
            if (lower < upperJ)
                engine::LogError("隧道桩号有交叉，请检查：" + std::to_string(list[j].TunnelID) + "与"
                    + std::to_string(list[k].TunnelID));
            // Each earlier sub-unit reaches its own offset plus the part of it below this one.
            offset = std::max(offset, double(offsets[j]) + std::min(double(list[j].TotalLength), lower - lowerJ));
        }
        offsets[k] = float(offset);
    }
    return offsets;
}

// Removes the pivots only. The segments hang under the module's working copies and disappear when
// the module destroys those before a rebuild.
void BIMTunnelProgressStatePresent::DestroyBuild()
{
    for (engine::Handle<engine::Node>* container : { &m_3DUIPiovtParent, &m_GeogeolgyPiovtParent }) {
        if (engine::Node* node = container->Get())
            node->GetWorld().DestroyImmediate(node);
        container->Reset();
    }
}

void BIMTunnelProgressStatePresent::Refresh(QBody body)
{
    auto data = body.Share<TunnelProgressStateModuleData>();
    if (ClassExtention::IsNull<TunnelProgressStateModuleData>(data))
        return;
    engine::LogInfo("TPSPresent RefreshData : 刷新数据完毕!");
    m_TunnelRockSTJModel = data->TunnelRockSTJModel;
    m_TunnelRockXTJModel = data->TunnelRockXTJModel;
    m_STJparent = data->STJparent;
    m_XTJparent = data->XTJparent;
    m_Templet3UIPiovt = data->Tunnel3DUIPiovt;
    m_TempletGeogeolgyPiovt = data->TunnelGeoglyPredict;
    // The maps are needed before any spawning, which writes into them without checking for null.
    PrepareSpwanMaps();

    DestroyBuild();
    engine::Node* pivotTemplate = m_Templet3UIPiovt.Get();
    engine::Node* parent = pivotTemplate ? pivotTemplate->GetParent() : nullptr;
    engine::World& world = GetWorld();
    // Both containers sit beside the pivot template and take its local position, so the copies
    // inside them can be placed by their distance along the tunnel alone.
    engine::Node* pivots = world.CreateNode("Tunnel3DPiovt", parent);
    engine::Node* geology = world.CreateNode("GeogeolgyPiovt", parent);
    if (pivotTemplate) {
        pivots->SetLocalPosition(pivotTemplate->GetLocalPosition());
        geology->SetLocalPosition(pivotTemplate->GetLocalPosition());
    }
    m_3DUIPiovtParent = pivots;
    m_GeogeolgyPiovtParent = geology;
    // Without parts the containers stay empty and no event is sent.
    if (!data->DictParts)
        return;
    InstantializeTunnelModel(data->ProgressDataDic, *data->DictParts);
    // Sent last because the receivers share the two maps, which are complete only now.
    SendEvent(QEventID::TunnelSpwanFinished, NewSpwanFinishedData(data->CurrentDigMethod));
}

void BIMTunnelProgressStatePresent::PrepareSpwanMaps()
{
    // New maps are made instead of clearing the old ones, so data from an earlier event keeps its
    // content during a rebuild.
    m_FaceAreaDistanceDic = std::make_shared<TunnelFaceDistanceDict>();
    m_TunnelComponentDic = std::make_shared<TunnelComponentDict>();
}

std::shared_ptr<TunnelSpwanFinishedData> BIMTunnelProgressStatePresent::NewSpwanFinishedData(int digMethod) const
{
    return std::make_shared<TunnelSpwanFinishedData>(digMethod, m_FaceAreaDistanceDic, m_TunnelComponentDic);
}

void BIMTunnelProgressStatePresent::InstantializeTunnelModel(
    const std::vector<SubTunnelProgressData>& list, const BIMTunnelProgressStateModule::PartsDict& parts)
{
    std::vector<float> offsets = Offsets(list);
    for (size_t k = 0; k < list.size(); ++k)
        SpwanTunnelModel(list[k], offsets[k], parts);
}

// Splits each type into a finished and a remaining part, each given by its lower end and length.
// With offset 100, total 100 and 30 done, digging forward finishes 100-130 and leaves 130-200;
// digging backward finishes 170-200 and leaves 100-170.
void BIMTunnelProgressStatePresent::SpwanTunnelModel(
    const SubTunnelProgressData& subUnit, float offset, const BIMTunnelProgressStateModule::PartsDict& parts)
{
    SpwanTunnelPiovt(subUnit, offset);
    for (const auto& [type, info] : subUnit.ComponentDataDic) {
        const float total = subUnit.TotalLength;
        const float done = info.Length;
        if (subUnit.IsDigForwarid) {
            SpwanTunnelComponentType(subUnit.TunnelID, info, offset, done, done, true, parts, true);
            SpwanTunnelComponentType(subUnit.TunnelID, info, offset + done, total - done, total - done, false, parts, true);
        } else {
            SpwanTunnelComponentType(subUnit.TunnelID, info, offset + total - done, done, done, true, parts, false);
            SpwanTunnelComponentType(subUnit.TunnelID, info, offset, total - done, total - done, false, parts, false);
        }
    }
}

void BIMTunnelProgressStatePresent::SpwanTunnelPiovt(const SubTunnelProgressData& subUnit, float lengthOffset)
{
    // The pivot stands where digging began: at the lower end going forward, at the upper end going
    // backward. With offset 100 and length 100 that is 100 or 200.
    const float along = subUnit.IsDigForwarid ? lengthOffset : subUnit.TotalLength + lengthOffset;
    const std::string name = std::to_string(subUnit.TunnelID);
    engine::Node* pivotTemplate = m_Templet3UIPiovt.Get();
    if (!pivotTemplate) {
        engine::LogError("没有找到：m_Templet3UIPiovt");
    } else {
        engine::Node* copy = engine::Instantiate(*pivotTemplate, m_3DUIPiovtParent.Get(), false);
        copy->SetName(name);
        copy->SetLocalPosition(LocalForward(*copy) * along);
        copy->SetActive(true);

        engine::Node* face = copy->Find("AnimationPivot/ProjectPivot");
        const ComponentInfo* upper = subUnit.ComponentDataDic.get(int(T::CZS));
        const ComponentInfo* lower = subUnit.ComponentDataDic.get(int(T::CZX));
        if (face && upper && lower) {
            const glm::vec3 step(0.0f, 0.0f, 1.0f);
            if (subUnit.IsDigForwarid) {
                // The face shown is the less advanced one.
                const ComponentInfo* behind = upper->EndPile < lower->EndPile ? upper : lower;
                face->SetLocalPosition(face->GetLocalPosition() + step * behind->Length);
            } else {
                // Going backward the higher end pile is the less advanced one. The face moves
                // toward lower values and is turned by 180 degrees, so its own forward axis points
                // in the dig direction again.
                const ComponentInfo* behind = upper->EndPile > lower->EndPile ? upper : lower;
                face->SetLocalPosition(face->GetLocalPosition() - step * behind->Length);
                face->SetLocalEulerAngles({ 0.0f, 180.0f, 0.0f });
            }
            // The map keeps the distance from the sub-unit's pivot without its sign, so both
            // directions read alike. A sub-unit without a face node gets no entry.
            m_FaceAreaDistanceDic->insert(subUnit.TunnelID, std::fabs(face->GetLocalPosition().z));

            engine::Node* sd = face->Find("SDPivot");
            engine::Node* xd = face->Find("XDPivot");
            if (sd && xd) {
                // The more advanced face is the one ahead in the dig direction.
                const bool upperAhead
                    = subUnit.IsDigForwarid ? upper->EndPile >= lower->EndPile : upper->EndPile <= lower->EndPile;
                engine::Node* ahead = upperAhead ? sd : xd;
                engine::Node* hidden = upperAhead ? xd : sd;
                // The face pivot stands at the less advanced face, so the other one lies ahead by
                // the difference: with CZS at 30 and CZX at 20 the face is moved by 20 and SDPivot
                // by a further 10. When both are level the gap is 0 and SDPivot is the one shown.
                const float gap = float(std::fabs(upper->EndPile - lower->EndPile));
                ahead->SetLocalPosition(ahead->GetLocalPosition() + step * gap);
                ahead->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); // turned with the face pivot
                ahead->SetActive(true);
                hidden->SetActive(false);
            } else {
                engine::LogError("请检查 SDPivot 与 XDPivot 节点!");
            }
        }
    }
    engine::Node* geologyTemplate = m_TempletGeogeolgyPiovt.Get();
    if (!geologyTemplate) {
        engine::LogError("没有找到：m_TempletGeogeolgyPiovt");
        return;
    }
    engine::Node* geology = engine::Instantiate(*geologyTemplate, m_GeogeolgyPiovtParent.Get(), false);
    geology->SetName(name);
    geology->SetLocalPosition(LocalForward(*geology) * along);
}

// Returns the material with the wanted queue and leaves the source unchanged, because other
// renderers may share it. Segments with the same source and queue share one copy. A null source,
// or one that already has the queue, is returned as it is.
std::shared_ptr<engine::Material> BIMTunnelProgressStatePresent::QueuedMaterial(
    const std::shared_ptr<engine::Material>& source, int queue)
{
    if (!source || source->GetRenderQueue() == queue)
        return source;
    auto key = std::make_pair(source.get(), queue);
    auto it = m_QueuedMaterials.find(key);
    if (it != m_QueuedMaterials.end())
        return it->second;
    auto copy = std::make_shared<engine::Material>(*source);
    copy->SetRenderQueue(queue);
    m_QueuedMaterials.emplace(key, copy);
    return copy;
}

void BIMTunnelProgressStatePresent::SpwanTunnelComponentType(int tunnelID, const ComponentInfo& info,
    float postionOffset, float pileLerp, float scaleLength, bool IsFinished,
    const BIMTunnelProgressStateModule::PartsDict& parts, bool isDigForwarid)
{
    // The type needs a template in the parts even when its rock is drawn, although the rock is
    // cloned from another node.
    const engine::Handle<engine::Node>* part = parts.get(info.TypeName);
    engine::Node* templ = part ? part->Get() : nullptr;
    if (!templ)
        return;
    engine::Node* original = templ;
    engine::Node* parent = info.ComponentParent.Get();
    if (info.ComponetType == int(T::CZS) && !IsFinished) {
        original = m_TunnelRockSTJModel.Get();
        parent = m_STJparent.Get();
    } else if (info.ComponetType == int(T::CZX) && !IsFinished) {
        original = m_TunnelRockXTJModel.Get();
        parent = m_XTJparent.Get();
    } else if (!IsFinished) {
        return; // unexcavated rock is drawn for the two faces only
    }
    // This also drops a negative remainder, which arises when the recorded reach goes beyond the
    // sub-unit's end.
    if (pileLerp <= kMinLength) {
        if (LogsZeroLength())
            engine::LogInfo("当前构件" + info.TypeName + "长度为0，不在场景中展示!");
        return;
    }
    engine::Node* typeParent = info.ComponentParent.Get();
    if (!original || !parent || !typeParent)
        return;
    engine::Node* copy = engine::Instantiate(*original, parent, false);
    copy->SetName(info.TypeName + "_" + std::to_string(tunnelID) + "_" + (IsFinished ? "F" : "U"));
    copy->SetActive(true);
    // The segment is placed by its middle: offset 100 and length 30 give 115, so it covers 100 to
    // 130. This fits a template that is one unit long in z and centred on its origin. Rock
    // segments also take axis and rotation from the type's parent, which keeps them in line with
    // the finished part.
    copy->SetLocalPosition(typeParent->Forward() * (pileLerp * 0.5f + postionOffset));
    copy->SetRotation(typeParent->GetRotation());
    const glm::vec3 scale = copy->GetLocalScale();
    copy->SetLocalScale({ scale.x, scale.y, scaleLength });

    auto* renderer = copy->GetComponent<engine::MeshRenderer>();
    if (!renderer)
        return;
    engine::MaterialOverrides overrides;
    // The current overrides are read first so that writing them back keeps the values not set
    // here.
    renderer->GetPropertyOverrides(overrides);
    // Files the renderer with its length and direction under the sub-unit and type, so receivers
    // of the event can find the segment without searching the scene.
    if (IsParamType(info.ComponetType))
        (*m_TunnelComponentDic)[tunnelID].insert(T(info.ComponetType),
            TunnelComponentParam(engine::Handle<engine::MeshRenderer>(renderer), pileLerp, isDigForwarid));
    const float width = scale.x != 0.0f ? scale.x : 1.0f;
    // The tiling grows with the length so that the texture is not stretched: length 30 and width
    // 10 give 60 repeats, length 60 gives 120. A zero width counts as 1 to avoid a division by
    // zero.
    overrides.SetVector("_BaseMap_ST", { pileLerp * 20.0f / width, 1.0f, 0.0f, 0.0f });
    if (!renderer->sharedMaterials.empty() && renderer->sharedMaterials[0]) {
        // The queue is taken from the first material and given to all of them, so the whole
        // segment is drawn in one queue.
        const int queue = renderer->sharedMaterials[0]->GetRenderQueue() + QueueOffset(info.ComponetType);
        for (auto& material : renderer->sharedMaterials)
            material = QueuedMaterial(material, queue);
    }
    renderer->SetPropertyOverrides(overrides, IsFinished ? -1 : 0);
}

void BIMTunnelProgressStatePresent::CloseViewModulePresent()
{
    // The data of the last event shares these maps, so its holders see them emptied too. The
    // spawned nodes are not destroyed here; the present only lets go of them.
    if (m_FaceAreaDistanceDic)
        m_FaceAreaDistanceDic->clear();
    if (m_TunnelComponentDic)
        m_TunnelComponentDic->clear();
    m_FaceAreaDistanceDic.reset();
    m_TunnelComponentDic.reset();
    m_QueuedMaterials.clear();
    for (engine::Handle<engine::Node>* node : { &m_TunnelRockSTJModel, &m_TunnelRockXTJModel, &m_STJparent,
             &m_XTJparent, &m_Templet3UIPiovt, &m_3DUIPiovtParent, &m_TempletGeogeolgyPiovt, &m_GeogeolgyPiovtParent })
        node->Reset();
}
