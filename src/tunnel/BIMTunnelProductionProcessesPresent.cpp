/*
 * Places the excavation machinery at each sub-unit's face and fades the tunnel components there.
 * Refresh clears the previous machinery, stores the animation entries and the dig method, and
 * calls SpwanProjectAnimation for each sub-unit. That method picks an entry by work state, starts
 * loading its model and then sets the component materials without waiting for the load. Running
 * loads and placed models are both tracked, so that DestroyMachinery can undo them on the next
 * refresh or on closing.
 */
#include "BIMTunnelProductionProcessesPresent.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

void BIMTunnelProductionProcessesPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    // There is no panel to wait for, so the present reports ready at once.
    if (onInitFinished)
        onInitFinished({});
}

float BIMTunnelProductionProcessesPresent::FadeOf(float b, float z)
{
    // With length 10 and z 4 the result is 0.6. A z of 0 or less, or one beyond the length, gives
    // 0, and requiring a positive length rules out a division by zero.
    if (z > 0.0f && b > 0.0f && b - z >= 0.0f)
        return std::min((b - z) / b, 1.0f);
    return 0.0f;
}

std::vector<engine::Node*> BIMTunnelProductionProcessesPresent::Machinery() const
{
    std::vector<engine::Node*> alive;
    for (const engine::Handle<engine::Node>& model : m_Machinery)
        if (engine::Node* node = model.Get())
            alive.push_back(node);
    return alive;
}

void BIMTunnelProductionProcessesPresent::DestroyMachinery()
{
    // Loads are cancelled before the models go, so that a late one does not add machinery to a
    // list that has just been cleared.
    for (const LoadingRequest& load : m_MachineryLoads)
        CancelLoadingRequest(load);
    m_MachineryLoads.clear();
    for (engine::Handle<engine::Node>& model : m_Machinery)
        if (engine::Node* node = model.Get())
            node->GetWorld().Destroy(node);
    m_Machinery.clear();
}

void BIMTunnelProductionProcessesPresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnelProductionProcessesData>();
    if (ClassExtention::IsNull<BIMTunnelProductionProcessesData>(data)
        || ClassExtention::IsNull<TunnelSpwanFinishedData>(data->TunnelFinishData))
        return;
    // Done after the checks, so an unusable body leaves the current machinery standing.
    DestroyMachinery();
    m_ProducionAnimaList = data->ProductionProgressStateList;
    // Must be set before the loop, because SpwanProjectAnimation reads it to choose between the
    // main and the sub animation.
    m_CurrentDigMethod = data->TunnelFinishData->CurrentDigMethod;
    engine::Node* root = data->RootPivot.Get();
    if (!root) {
        engine::LogError("没有找到对应的3D节点信息！");
        return;
    }
    for (const auto& [id, process] : data->ProductionProcessesDic) {
        engine::Node* animationPivot = root->Find(std::to_string(id) + "/AnimationPivot");
        if (!animationPivot) {
            engine::LogError("没有找到对应子单位工程的工序动画节点:" + std::to_string(id));
            continue;
        }
        // May be null. SpwanProjectAnimation accepts that: a loaded model is then destroyed again,
        // but the components are still faded.
        engine::Node* face = animationPivot->Find("ProjectPivot");
        engine::LogInfo(ProcessStateLine(process.WorkState, process.ProcessType));
        SpwanProjectAnimation(
            id, face, process.WorkState, process.ProcessType, m_ProducionAnimaList, *data->TunnelFinishData);
    }
}

std::string BIMTunnelProductionProcessesPresent::ProcessStateLine(int workState, int processType) const
{
    return "workState :" + std::to_string(workState) + "processType " + std::to_string(processType);
}

void BIMTunnelProductionProcessesPresent::SpwanProjectAnimation(int tunnelID, engine::Node* prjectPivot, int workState,
    int processType, const std::vector<ProductionProgressState>& ProductionProgressStateList,
    const TunnelSpwanFinishedData& tunnelFinishData)
{
    const std::string missing
        = "未发现施工动画 : workState " + std::to_string(workState) + " processType " + std::to_string(processType);
    int index = 0;
    // States 2 and 4 use the process type as the animation index, and state 5 looks for the entry
    // with index -1. States 1 and 3 have no animation: the pivot is hidden and the method ends
    // before any material is touched.
    switch (workState) {
    case 2:
    case 4:
        index = processType;
        break;
    case 5:
        index = -1;
        break;
    case 1:
    case 3:
        m_IsProcessOver = true;
        if (prjectPivot)
            prjectPivot->SetActive(false);
        // BIMTunnel3DUIPresent reacts to true by showing its labels and ignoring later
        // SwitchTunnel3DUI requests.
        SendEvent(QEventID::TunnelProcessState, true);
        return;
    default:
        engine::LogError(missing);
        return;
    }
    if (prjectPivot)
        prjectPivot->SetActive(true);
    const ProductionProgressState* entry = nullptr;
    for (const ProductionProgressState& state : ProductionProgressStateList)
        if (state.animation_step_index == index)
            entry = &state; // the last one wins
    if (!entry) {
        engine::LogError(missing);
        return;
    }

    std::string name;
    float zone = 0.0f;
    // For QDM the entry's own name and limit distance apply, for other methods those of its first
    // sub animation. Without sub animations the entry's own name is used, but the limit distance
    // stays 0.
    if (m_CurrentDigMethod == int(TunnelDigMethod::QDM)) {
        name = entry->animation_name;
        zone = entry->animation_limit_distance;
        engine::LogInfo("state.animation_name :" + name);
    } else if (!entry->sub_animation_array.empty()) {
        name = entry->sub_animation_array.front().animation_name;
        zone = entry->sub_animation_array.front().animation_limit_distance;
        engine::LogInfo("sub animation_name :" + name);
    } else {
        name = entry->animation_name;
    }
    // An empty name also skips the fading below, whereas a name refused by the next check or a
    // failed load does not.
    if (name.empty())
        return;

    // The name comes from a downloaded file: only a plain package name is loaded.
    if (!services::IsPlainAssetName(name)) {
        engine::LogError("Download SpwanProjectAnimation is Faith!");
    } else {
        // Loading ends later, when the present or the pivot may be gone, so both are held as
        // handles.
        engine::Handle<BIMTunnelProductionProcessesPresent> self(this);
        engine::Handle<engine::Node> pivot(prjectPivot);
        LoadingRequest load = LoadPrefabAsync(
            name,
            [self, pivot](engine::Node* model) {
                if (!model)
                    return;
                engine::Node* face = pivot.Get();
                if (!self || !face) {
                    // With no pivot to hang on and no present to track it, nothing else would
                    // remove the model.
                    model->GetWorld().Destroy(model);
                    return;
                }
                // The prepared model's own pose becomes its offset in the face pivot's space.
                model->SetParent(face, false);
                self->m_Machinery.emplace_back(model);
            },
            [] { engine::LogError("Download SpwanProjectAnimation is Faith!"); });
        // Remembered so that DestroyMachinery can cancel it; a request that did not start is not
        // kept.
        if (load)
            m_MachineryLoads.push_back(load);
    }

    const auto* components
        = tunnelFinishData.TunnelComponentDic ? tunnelFinishData.TunnelComponentDic->get(tunnelID) : nullptr;
    if (!components) {
        engine::LogInfo("tunnelFinishData can not find tunnelID ! " + std::to_string(tunnelID));
        return;
    }
    const float* faceDistance
        = tunnelFinishData.FaceAreaDistanceDic ? tunnelFinishData.FaceAreaDistanceDic->get(tunnelID) : nullptr;
    // A face distance of 30 and a limit of 5 give z 25, so a component of length 100 gets fade
    // 0.75. A sub-unit without a face distance counts as 0, which with a limit of 0 or more leads
    // to fade 0.
    const float z = (faceDistance ? *faceDistance : 0.0f) - zone;
    for (const auto& [type, param] : *components) {
        engine::MeshRenderer* renderer = param.CompMeshRender.Get();
        if (!renderer)
            continue;
        const float fade = FadeOf(param.CompScaleLength, z);
        // The fade is worked out once per component and written to each of its materials; empty
        // material slots are skipped.
        for (const std::shared_ptr<engine::Material>& material : renderer->Materials()) {
            if (!material)
                continue;
            // The flag tells the shader which way the component is dug: 0 for forward, 1
            // otherwise.
            material->SetFloat("_Alpha_Direction_Bool", param.IsDigForward ? 0.0f : 1.0f);
            material->SetFloat("_Alpha_Distance", fade);
        }
    }
}

void BIMTunnelProductionProcessesPresent::CloseViewModulePresent()
{
    // Also cancels loads still running, so closing in the middle of a load leaves no model behind.
    DestroyMachinery();
    m_ProducionAnimaList.clear();
}
