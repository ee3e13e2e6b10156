/*
 * Reduces the excavation records to the furthest pile each component type has reached in each
 * sub-unit, in scaled model units, and prepares the node tree the segments will hang in. The
 * model's own nodes stay as hidden templates, while copies without meshes serve as parents for
 * what the present spawns. The order matters: the old build is cleared first, the copies are made
 * next, and the summary follows because every component entry looks up its parent node in the
 * copy. The present is refreshed last and gets the summary together with the templates and
 * parents.
 */
#include "BIMTunnelProgressStateModule.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include "services/MeshSource.h"

#include <algorithm>
#include <cmath>

namespace {

using ICT = InternalConditionType;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The last child whose name begins with the prefix.
engine::Node* LastChildStartingWith(engine::Node* parent, const std::string& prefix)
{
    engine::Node* found = nullptr;
    if (parent)
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            if (engine::Node* child = parent->GetChild(i); StartsWith(child->GetName(), prefix))
                found = child;
    return found;
}

// The copy loses its direct children's meshes, so only spawned segments draw.
void StripMeshes(engine::Node& copy)
{
    // DestroyImmediate takes effect at once, so no stripped mesh is left when the present hangs
    // segments under these children later in the same run. Only the copy is touched; the templates
    // keep their meshes because the segments are instantiated from them.
    engine::World& world = copy.GetWorld();
    for (size_t i = 0; i < copy.ChildCount(); ++i) {
        engine::Node* child = copy.GetChild(i);
        if (auto* renderer = child->GetComponent<engine::MeshRenderer>())
            world.DestroyImmediate(renderer);
        if (auto* filter = child->GetComponent<engine::MeshFilter>())
            world.DestroyImmediate(filter);
        if (auto* source = child->GetComponent<services::MeshSource>())
            world.DestroyImmediate(source);
    }
}

} // namespace

void BIMTunnelProgressStateModule::OnAwake()
{
    AddInternalCondition(ICT::BIM_TUNNEL_PROGRESSSTATE, true);
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::MODEL_LOAD_SUCCESS, true);
}

void BIMTunnelProgressStateModule::Initialize()
{
    m_DictParts = std::make_shared<PartsDict>();
}

void BIMTunnelProgressStateModule::Dispose()
{
    // The dictionary is shared with the data handed to the present, so clearing it empties it for
    // every holder, and not just for this module.
    if (m_DictParts)
        m_DictParts->clear();
    m_DictParts.reset();
    m_Config.reset();
    // Only the handles are dropped here; the nodes themselves are not destroyed.
    for (engine::Handle<engine::Node>* node : { &m_TunnelModel, &m_TunnelRockModel, &m_Tunnel, &m_Rock,
             &m_TunnelRockSTJModel, &m_TunnelRockXTJModel, &m_Tunnel3DUIPivot, &m_TunnelGeoglyPredict,
             &m_AnimationPivot, &m_TunnelDirtMask, &m_ModelRoot })
        node->Reset();
    m_TunnelProgressDic.clear();
    m_ProgressDataDic.clear();
}

void BIMTunnelProgressStateModule::ResetProgressData()
{
    // These handles still point to the model of the previous run, since PerpareTunnelInitData
    // replaces them only afterwards.
    if (engine::Node* tunnel = m_TunnelModel.Get())
        tunnel->SetActive(false);
    if (engine::Node* rock = m_TunnelRockModel.Get())
        rock->SetActive(false);
    // A rebuild replaces the earlier working copies.
    for (engine::Handle<engine::Node>* copy : { &m_Tunnel, &m_Rock }) {
        // The spawned segments are children of these two copies, so destroying the copies also
        // removes all segments of the earlier build. The present relies on this: its own
        // DestroyBuild removes just the pivot containers.
        if (engine::Node* node = copy->Get())
            node->GetWorld().DestroyImmediate(node);
        copy->Reset();
    }
    if (m_DictParts)
        m_DictParts->clear();
    else
        m_DictParts = std::make_shared<PartsDict>();
    m_ProgressDataDic.clear();
    m_TunnelProgressDic.clear();
}

void BIMTunnelProgressStateModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    std::shared_ptr<BIMTunnelBaseConfig> baseConfig = config ? config->data.Share<BIMTunnelBaseConfig>() : nullptr;
    auto answer = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    // Nothing has been changed up to here, so a missing input leaves the earlier build standing.
    if (ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS")
        || ClassExtention::IsNull<BIMTunnelBaseConfig>(baseConfig)
        || ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
        return;
    m_ModelRoot = root;
    m_Config = baseConfig;
    // A scale of zero or less would collapse or mirror all piles, so it falls back to 1.
    m_TunnelScale = baseConfig->TunnelScale > 0.0f ? baseConfig->TunnelScale : 1.0f;

    ResetProgressData();
    engine::Handle<engine::Node> stjParent, xtjParent;
    // On failure the earlier build is already gone and the present is not refreshed.
    if (!PerpareTunnelInitData(root, stjParent, xtjParent))
        return;
    CollectTunnelSummaryData(*answer);
    int digMethod = int(TunnelDigMethod::SXTJ);
    // A null digMethod pointer switches the reading of dated records off, and the data then
    // carries the default set above.
    m_ProgressDataDic = Summarise(m_TunnelProgressDic, m_TunnelScale, m_Tunnel.Get(), ReadsDigMethod() ? &digMethod : nullptr);

    std::shared_ptr<TunnelProgressStateModuleData> data = NewPresentData();
    data->Config = m_Config;
    data->ProgressDataDic = m_ProgressDataDic;
    data->DictParts = m_DictParts;
    data->STJparent = stjParent;
    data->XTJparent = xtjParent;
    data->TunnelRockSTJModel = m_TunnelRockSTJModel;
    data->TunnelRockXTJModel = m_TunnelRockXTJModel;
    data->TunnelModel = m_TunnelModel;
    data->AnimationPivot = m_AnimationPivot;
    data->TunnelDirtMask = m_TunnelDirtMask;
    data->Tunnel3DUIPiovt = m_Tunnel3DUIPivot;
    data->TunnelGeoglyPredict = m_TunnelGeoglyPredict;
    data->CurrentDigMethod = digMethod;
    RefreshPresent(data);
}

std::shared_ptr<TunnelProgressStateModuleData> BIMTunnelProgressStateModule::NewPresentData() const
{
    return std::make_shared<TunnelProgressStateModuleData>();
}

// Stores handles to the named nodes, makes the working copies and indexes the component templates.
// The handles are set before the check, so after a false return some of them may be empty. The
// optional nodes (geology, animation pivot, dirt mask) are not checked here.
bool BIMTunnelProgressStateModule::PerpareTunnelInitData(
    engine::Node* root, engine::Handle<engine::Node>& stjParent, engine::Handle<engine::Node>& xtjParent)
{
    engine::Node* tunnel = root->Find("Tunnel");
    engine::Node* rock = root->Find("Rock");
    engine::Node* pivot = root->Find("TunnelProgressPivot");
    m_TunnelModel = tunnel;
    m_TunnelRockModel = rock;
    m_Tunnel3DUIPivot = pivot;
    m_TunnelGeoglyPredict = root->Find("GeoglyPredict");
    m_AnimationPivot = root->Find("TunnelProgressPivot/AnimationPivot");
    m_TunnelDirtMask = root->Find("TunnelProgressPivot/TuunelFaceMask");
    // These are the rock templates, taken from the original node. The parents set at the end of
    // this method come from the copy instead, so rock segments are cloned from one tree and hung
    // in the other.
    engine::Node* stj = LastChildStartingWith(rock, "STJ");
    engine::Node* xtj = LastChildStartingWith(rock, "XTJ");
    m_TunnelRockSTJModel = stj;
    m_TunnelRockXTJModel = xtj;
    // The build needs all of these.
    if (ClassExtention::IsNull<engine::Node>(tunnel, "Tunnel") || ClassExtention::IsNull<engine::Node>(rock, "Rock")
        || ClassExtention::IsNull<engine::Node>(pivot, "TunnelProgressPivot")
        || ClassExtention::IsNull<engine::Node>(stj, "STJ") || ClassExtention::IsNull<engine::Node>(xtj, "XTJ"))
        return false;

    // The templates are reset to unit scale before copying so that the copies inherit it. The
    // scale is applied to the piles instead, and a scaled parent would stretch the segments a
    // second time.
    tunnel->SetLocalScale(glm::vec3(1.0f));
    rock->SetLocalScale(glm::vec3(1.0f));
    engine::Node* tunnelCopy = engine::Instantiate(*tunnel, root, false);
    engine::Node* rockCopy = engine::Instantiate(*rock, root, false);
    // The templates may be hidden from an earlier build; the copies always show.
    tunnelCopy->SetActive(true);
    rockCopy->SetActive(true);
    StripMeshes(*tunnelCopy);
    StripMeshes(*rockCopy);
    m_Tunnel = tunnelCopy;
    m_Rock = rockCopy;
    tunnel->SetActive(false);
    rock->SetActive(false);

    for (size_t i = 0; i < tunnel->ChildCount(); ++i) {
        engine::Node* child = tunnel->GetChild(i);
        const std::string& name = child->GetName();
        // The key is the name up to the first underscore: "AB_01" gives "AB", and a name without
        // an underscore is used whole. The present looks parts up by ComponentInfo::TypeName, so a
        // template's key has to equal that text.
        std::string key = name.substr(0, name.find('_'));
        m_DictParts->insert(key, engine::Handle<engine::Node>(child)); // the first of a key wins
    }
    stjParent = LastChildStartingWith(rockCopy, "STJ");
    xtjParent = LastChildStartingWith(rockCopy, "XTJ");
    return true;
}

void BIMTunnelProgressStateModule::CollectTunnelSummaryData(const QueryTunnelSubUnitDurationProgressStatResponse& response)
{
    for (const TunnelBuildSummaryResult& result : response.result) {
        // The first record of a sub-unit is kept; a later one with the same id is logged and
        // skipped, not merged.
        if (m_TunnelProgressDic.contains(result.sub_unit_id)) {
            engine::LogError("m_TunnelProgressData TunnelBuildSummaryResult 进度数据重复 unit_proj_id_union :"
                + std::to_string(result.unit_proj_id_union) + " tunnel_id :" + std::to_string(result.sub_unit_id));
            continue;
        }
        m_TunnelProgressDic.insert(result.sub_unit_id, result);
    }
}

std::vector<BIMTunnelProgressStateModule::SubTunnelProgressData> BIMTunnelProgressStateModule::Summarise(
    const OrderedMap<int, TunnelBuildSummaryResult>& records, double scale, engine::Node* tunnelCopy, int* digMethod)
{
    std::vector<SubTunnelProgressData> list;
    list.reserve(records.size());
    for (const auto& [id, result] : records) {
        SubTunnelProgressData sp;
        sp.TunnelID = result.sub_unit_id;
        // With scale 0.5, piles 1000 to 1200 become 500 to 600 and TotalLength is 100. The length
        // is absolute because a sub-unit dug backward starts at its higher pile.
        sp.Sub_Unit_Start_Pile = double(result.sub_unit_pile_start) * scale;
        sp.Sub_Unit_End_Pile = double(result.sub_unit_pile_end) * scale;
        sp.Sub_Unit_SartPile_Txt = result.sub_unit_pile_start_string;
        sp.Sub_Unit_EndPile_Txt = result.sub_unit_pile_end_string;
        sp.TotalLength = float(std::fabs(sp.Sub_Unit_End_Pile - sp.Sub_Unit_Start_Pile));
        // The direction has to be stored before the sort below, because LowerPile reads it.
        sp.IsDigForwarid = CompareComponentData(result, sp, scale, tunnelCopy, digMethod);
        const ComponentInfo* upper = sp.ComponentDataDic.get(int(TunnelUnitType_EN::CZS));
        // The progress of the whole sub-unit is that of its CZS entry alone; the other types do
        // not count.
        sp.CompleteLength = upper ? upper->Length : 0.0f;
        list.push_back(std::move(sp));
    }
    // The present's Offsets needs this ascending order. The sort is stable, so sub-units with the
    // same lower pile keep the order of the records.
    std::stable_sort(list.begin(), list.end(),
        [](const SubTunnelProgressData& a, const SubTunnelProgressData& b) { return a.LowerPile() < b.LowerPile(); });
    return list;
}

void BIMTunnelProgressStateModule::CompareDigMethodData(const DurationList& typeInfo, int& digMethod)
{
    // Each dated record overwrites the value, so the last one visited wins, whatever the dates of
    // the others.
    if (app::GlobalUtility::CompareDateValue(typeInfo.build_part_date, "0000-00-00") > 0)
        digMethod = typeInfo.build_part_dig_method;
}

bool BIMTunnelProgressStateModule::CompareComponentData(const TunnelBuildSummaryResult& result,
    SubTunnelProgressData& spData, double scale, engine::Node* tunnelCopy, int* digMethod)
{
    // Equal start and end piles count as backward. The direction is passed on as an argument
    // because the caller stores it in spData only after this method returns.
    const bool forward = spData.Sub_Unit_Start_Pile < spData.Sub_Unit_End_Pile;
    using T = TunnelUnitType_EN;
    for (const DurationList& record : result.duration_list) {
        for (const TypeList& entry : record.type_list) {
            std::optional<T> type = TunnelUnitTypeOf(entry.build_part_type);
            if (!type) {
                engine::LogError("隧道构件中未定义此部件：" + std::to_string(entry.build_part_type));
                continue;
            }
            double pile = app::GlobalUtility::PileStr2NumDouble(entry.d_r_d_end_string);
            // A negative pile stays unscaled, as AddComponentData takes any negative value to mean
            // the start pile. The type then gets an entry without gaining length.
            if (pile >= 0.0)
                pile *= scale;
            auto add = [&](T t) { AddComponentData(spData, forward, int(t), pile, tunnelCopy); };
            // One record may advance several entries. QDM moves both faces, and CZSZ and CZSY both
            // feed CZS, where the furthest wins: ends at 1050 and 1030 dug forward leave CZS at
            // 1050. EC, YG and DLG each advance two entries as well.
            switch (*type) {
            case T::QDM: add(T::CZS); add(T::CZX); break;
            case T::CZS: case T::CZSZ: case T::CZSY: add(T::CZS); break;
            case T::CZX: case T::CZXZ: case T::CZXY: add(T::CZX); break;
            case T::EC: add(T::EC); add(T::ECGJ); break;
            case T::YG: add(T::YG); add(T::YGHT); break;
            case T::DLG: add(T::ZDLG); add(T::YDLG); break;
            default: add(*type); break;
            }
        }
        if (digMethod)
            CompareDigMethodData(record, *digMethod);
    }
    // Types without a record get an entry of length zero. The present needs the CZS and CZX
    // entries even where nothing has been dug, to place the face pivot and to draw the rock over
    // the full length.
    for (T type : kTunnelUnitTypes)
        if (int(type) >= int(T::CZS) && !spData.ComponentDataDic.contains(int(type)))
            AddComponentData(spData, forward, int(type), spData.Sub_Unit_Start_Pile, tunnelCopy);
    return forward;
}

// Extends the reach of one type to the given pile, creating the entry on first use. The reach
// never shrinks, so the order of the records does not matter.
void BIMTunnelProgressStateModule::AddComponentData(
    SubTunnelProgressData& spData, bool isForward, int type, double tempPile, engine::Node* tunnelCopy)
{
    if (tempPile < 0.0)
        tempPile = spData.Sub_Unit_Start_Pile;
    ComponentInfo* info = spData.ComponentDataDic.get(type);
    if (!info) {
        ComponentInfo created;
        std::optional<TunnelUnitType_EN> member = TunnelUnitTypeOf(type);
        created.TypeName = member ? std::string(ToString(*member)) : std::string();
        created.ComponentParent = GetNodeParent(tunnelCopy, created.TypeName);
        created.ComponetType = type;
        created.StartPile = spData.Sub_Unit_Start_Pile;
        // The end begins at the start pile, so a pile behind the start cannot give a negative
        // length.
        created.EndPile = spData.Sub_Unit_Start_Pile;
        created.Length = 0.0f;
        spData.ComponentDataDic.insert(type, created);
        info = spData.ComponentDataDic.get(type);
    }
    if (isForward) {
        info->EndPile = std::max(info->EndPile, tempPile);
        info->Length = float(info->EndPile - info->StartPile);
    } else {
        // Digging backward lowers the pile: from start 600, ends at 580 and then 590 keep EndPile
        // at 580 and Length at 20.
        info->EndPile = std::min(info->EndPile, tempPile);
        info->Length = float(info->StartPile - info->EndPile);
    }
}

engine::Node* BIMTunnelProgressStateModule::GetNodeParent(engine::Node* rootModel, const std::string& typeName)
{
    if (typeName.empty()) {
        engine::LogWarning("typeName is null or empty! ");
        return nullptr;
    }
    // Without a working copy the lengths are still computed, but the entry has no parent and the
    // present spawns nothing for it.
    if (!rootModel)
        return nullptr;
    for (size_t i = 0; i < rootModel->ChildCount(); ++i)
        if (engine::Node* child = rootModel->GetChild(i); StartsWith(child->GetName(), typeName))
            return child;
    return nullptr;
}
