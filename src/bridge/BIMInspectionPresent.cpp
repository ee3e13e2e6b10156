/*
 * Puts inspection markers at the pile points of the bridges while they are switched on. The
 * request goes out when the present is both shown and initialised, whichever happens last. Each
 * unit in the answer is found by its path, its inspections are gathered by nearest pile point, and
 * every group loads one marker, with safety and quality kept apart. Loading is asynchronous, so
 * the callback checks the present again, and Reset both cancels open loads and disposes finished
 * markers.
 */
#include "BIMInspectionPresent.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/XCommonUtility.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using ICT = InternalConditionType;

namespace {

constexpr int kBridgeUnitType = 2;

} // namespace

void BIMInspectionPresent::InitInternalCondition()
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
}

void BIMInspectionPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    RegisterEvent<&BIMInspectionPresent::ShowInspection>(QEventID::ShowInspection);
    RegisterEvent<&BIMInspectionPresent::OnInspectionLoaded>(QEventID::OnInspectionLoaded);
    if (onInitFinished)
        onInitFinished({});
}

void BIMInspectionPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto data = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        // A condition that is absent gives an empty body, so the reads below need no case of their
        // own.
        return c ? c->data : QBody();
    };
    m_Config = data(ICT::BIM_CONFIG_LOADED).Share<BIMBridgeConfig>();
    // Held in a local because handle points into it; a temporary would be gone before the next
    // line.
    QBody scene = data(ICT::DYNAMIC_SCENE_LOADED);
    const auto* handle = scene.As<engine::Handle<engine::Node>>();
    engine::Node* model = handle ? handle->Get() : nullptr;
    m_ModelRootObj = model;
    m_Root = model ? model->Find("Model/Bridges") : nullptr;
    // Set before the request, and a switch-on that came earlier has only left m_bShow set, so its
    // request is sent here.
    m_bInit = true;
    if (m_bShow)
        SendEvent(QEventID::RequestInspection);
}

void BIMInspectionPresent::ShowInspection(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    const bool show = *value != 0;
    // A repeated value is ignored; otherwise a second request would put a second set of markers on
    // top of the first.
    if (show == m_bShow)
        return;
    // Stored before the request, since OnInspectionLoaded drops answers while this is false, even
    // one delivered within SendEvent.
    m_bShow = show;
    if (!show)
        Reset();
    else if (m_bInit)
        SendEvent(QEventID::RequestInspection);
}

void BIMInspectionPresent::OnInspectionLoaded(int, QMsg* msg)
{
    // An answer may arrive after the markers were switched off, and is then dropped.
    if (!m_bShow)
        return;
    std::shared_ptr<QueryInspectionRectificationUnitResponse> answer
        = msg ? msg->Body.Share<QueryInspectionRectificationUnitResponse>() : nullptr;
    if (ClassExtention::IsNull<QueryInspectionRectificationUnitResponse>(answer))
        return;
    if (!answer->result) {
        ClassExtention::IsNull<QueryInspectionRectificationUnitResponse>(nullptr, "result");
        return;
    }
    // Copied: a marker model may arrive within a handler that replaces the answer.
    const std::vector<QueryInspectionRectificationUnitResult> results = *answer->result;
    for (const QueryInspectionRectificationUnitResult& result : results)
        CreateInspection(result);
}

// Walks down from the bridges node, one child name per part: "A/B" means child A, then its child
// B. Empty parts, "." and ".." give null, so the path can only lead downwards, and "A//B" or "A/"
// finds nothing. A missing root or child also gives null.
engine::Node* BIMInspectionPresent::FindUnit(const std::string& scenicFlag) const
{
    engine::Node* node = m_Root.Get();
    std::string_view rest = scenicFlag;
    while (node) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..")
            return nullptr;
        node = node->FindChild(part);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return node;
}

// The points are taken as evenly spaced from start to end, and each collects the inspections
// within half a step. For 100 to 200 and 5 points the step is 25 and the tolerance 12.5: pile 130
// goes to the point at 125, pile 90 still to the first one, and pile 137.5, exactly halfway, to
// both neighbours.
BIMInspectionPresent::InspectionGroups BIMInspectionPresent::GroupByPilePoint(
    const std::vector<QueryInspectionRectificationUnitData>& inspections, float start, float end,
    const std::vector<glm::vec3>& points)
{
    InspectionGroups groups;
    const size_t n = points.size();
    if (n == 0)
        return groups;
    const float low = std::min(start, end);
    const float high = std::max(start, end);
    // The sign is kept so that a falling range works: 200 to 100 gives -25 and points at 200, 175
    // and so on. Only the tolerance uses the absolute value.
    const float step = n > 1 ? (end - start) / float(n - 1) : 0.0f;
    const float tolerance = std::abs(step) * 0.5f;
    for (size_t k = 0; k < n; ++k) {
        InspectionGroup group;
        group.position = points[k];
        const float at = start + step * float(k);
        for (const QueryInspectionRectificationUnitData& inspection : inspections) {
            const float pile = app::GlobalUtility::PileStr2Num(inspection.inspection_pile);
            // A single point has no step to measure by, so it takes every pile inside the range,
            // ends included.
            const bool near = n > 1 ? std::abs(pile - at) <= tolerance : pile >= low && pile <= high;
            if (near)
                group.inspections.push_back(inspection);
        }
        // Points without inspections form no group and therefore get no marker.
        if (!group.inspections.empty())
            groups.push_back(std::move(group));
    }
    return groups;
}

void BIMInspectionPresent::CreateInspection(const QueryInspectionRectificationUnitResult& result)
{
    if (result.project_unit_type != kBridgeUnitType)
        return;
    const float start = app::GlobalUtility::PileStr2Num(result.pile_start);
    const float end = app::GlobalUtility::PileStr2Num(result.pile_end);
    if (result.scenic_flag.empty()) {
        engine::LogError("Inspection bridge scenic_flag is null or empty! " + std::to_string(result.unit_id));
        return;
    }
    engine::Node* unit = FindUnit(result.scenic_flag);
    if (!unit) {
        engine::LogError("Bridge is not found! " + result.scenic_flag);
        return;
    }
    engine::Node* pilePoint = unit->FindChild("PilePoint");
    if (!pilePoint) {
        engine::LogError("PilePoint is not found! " + result.scenic_flag);
        return;
    }
    std::vector<glm::vec3> points;
    // The order of the children matters: the first is taken to lie at pile_start and the last at
    // pile_end.
    for (engine::Node* child : pilePoint->Children())
        points.push_back(child->GetPosition());
    GenerateInspectionMark(GroupByPilePoint(result.safety_inspections, start, end, points), InspectionType::Safety);
    GenerateInspectionMark(GroupByPilePoint(result.quality_inspections, start, end, points), InspectionType::Quality);
}

void BIMInspectionPresent::GenerateInspectionMark(const InspectionGroups& groups, InspectionType type)
{
    // The load can finish after this present is gone, so the callback holds a handle instead of
    // this. The group is captured by value because the list belongs to the caller and does not
    // outlast the call.
    engine::Handle<BIMInspectionPresent> self(this);
    for (const InspectionGroup& group : groups)
        LoadPrefabAsync(
            UI_Inspection3D::NAME,
            [self, group, type](engine::Node* obj) {
                BIMInspectionPresent* present = self.Get();
                if (!obj)
                    return;
                // A model that arrives after closing has no owner to dispose it later, so it is
                // destroyed at once.
                if (!present || !present->m_bInit) {
                    ObjectExtension::DestroySelf(obj);
                    return;
                }
                UI_Inspection3D* marker = XCommonUtility::BindComponentAutomatically<UI_Inspection3D>(obj);
                if (!marker)
                    return;
                marker->Initialize(group.position, group.inspections, type);
                present->m_ListInspection3D.emplace_back(marker);
            },
            nullptr); // normal priority
}

void BIMInspectionPresent::Reset()
{
    // Cancelled first, so that no open load adds a marker after the list has been emptied.
    CancelAllLoadingRequest();
    m_DictQueryInspectionRectificationUnitResult.clear();
    for (const engine::Handle<UI_Inspection3D>& marker : m_ListInspection3D)
        if (UI_Inspection3D* inspection = marker.Get())
            inspection->Dispose();
    m_ListInspection3D.clear();
}

void BIMInspectionPresent::CloseViewModulePresent()
{
    Reset();
    // From here on a load callback that still comes through destroys its object instead of adding
    // a marker.
    m_bInit = false;
    UnRegisterEvent<&BIMInspectionPresent::ShowInspection>(QEventID::ShowInspection);
    UnRegisterEvent<&BIMInspectionPresent::OnInspectionLoaded>(QEventID::OnInspectionLoaded);
}
