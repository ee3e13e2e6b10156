/*
 * Draws tunnel progress as one strip per sub-unit along its tunnel's path line. A progress group
 * arrives by event, or is parsed from the host's text and sent out as that same event. Refresh
 * then keeps it in m_Data, takes down the strips on show, filters the records through Validate and
 * copies the hidden template for those left. Enabling, a language change and the function switches
 * redraw from m_Data, so they do nothing once a reset has cleared it. No strip is made until both
 * the scene data and the template are in.
 */
#include "SimTunnelProgressPresent.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <set>

using IC = InternalConditionType;
using app::GlobalUtility;

namespace {

// Looks up a finished condition's body. The result is null when the map has no entry of that name,
// which the caller treats as absent data.
const QBody* ConditionData(InternalConditionMap& conditions, const char* name)
{
    const InternalConditionData* condition = conditions.get(std::string(name));
    return condition ? &condition->data : nullptr;
}

} // namespace

void SimTunnelProgressPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED,
             IC::SIM_TEMPLATE_PATH_LOADED, IC::SIM_STRUCTURE_PRESENT_INIT })
        AddInternalCondition(name, true);
    RegisterEvent<&SimTunnelProgressPresent::OnSimTunnelProgressLoaded>(QEventID::OnSimTunnelProgressLoaded);
    RegisterEvent<&SimTunnelProgressPresent::ShowGisTunnelProgress>(QEventID::ShowGisTunnelProgress);
    RegisterEvent<&SimTunnelProgressPresent::ShowGisTunnelRockText>(QEventID::ShowGisTunnelRockText);
    RegisterEvent<&SimTunnelProgressPresent::ShowGisTunnelRock>(QEventID::ShowGisTunnelRock);
    RegisterEvent<&SimTunnelProgressPresent::APISimRefreshTunnelProgress>(QEventID::APISimRefreshTunnelProgress);
    RegisterEvent<&SimTunnelProgressPresent::OnSimStructurePresentInit>(QEventID::OnSimStructurePresentInit);
    RegisterEvent<&SimTunnelProgressPresent::ResetGisTunnelProgress>(QEventID::ResetGisTunnelProgress);
    if (onInitFinished)
        onInitFinished({});
}

void SimTunnelProgressPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const QBody* config = ConditionData(conditions, IC::BIM_CONFIG_LOADED);
    m_Config = config ? config->Share<SimConfig>() : nullptr;
    const QBody* scene = ConditionData(conditions, IC::SIM_SCENE_DATA_LOADED);
    std::shared_ptr<QuerySimStructureResult> result = scene ? scene->Share<QuerySimStructureResult>() : nullptr;
    // The scene data is required, while a missing config is accepted: the strips are then
    // initialized without rock level colours.
    if (!result)
        return;
    m_Result = std::move(result);
    m_GlobalScale = m_Result->globalScale;
    m_PathRoot = GetNode()->GetWorld().FindRoot(PATH_ROOT_NAME);
    // A later run still takes the new data, scale and root above, but keeps the template or the
    // load already under way.
    if (m_Template || m_TemplateRequest)
        return;
    engine::Handle<SimTunnelProgressPresent> self(this);
    m_TemplateRequest = LoadPrefabAsync(
        UI_SimTunnelProgress3D::NAME,
        [self](engine::Node* model) {
            if (SimTunnelProgressPresent* present = self.Get())
                present->OnTemplateLoaded(model);
        },
        [self] {
            if (SimTunnelProgressPresent* present = self.Get())
                present->m_TemplateRequest = nullptr;
        },
        LoadingPriority { 0 });
}

void SimTunnelProgressPresent::OnTemplateLoaded(engine::Node* model)
{
    m_TemplateRequest = nullptr;
    auto* strip = XCommonUtility::BindComponentAutomatically<UI_SimTunnelProgress3D>(model);
    if (!strip)
        return;
    strip->DrawLinesOverTerrain();
    model->SetActive(false);
    m_Template = strip;
    // m_Template must be set before this: a redraw started from OnEnabled copies it, which is how
    // a group that came in while disabled gets its strips.
    bEnabled(true);
    bInit(true);
}

UI_SimTunnelProgress3D* SimTunnelProgressPresent::Panel(const std::string& subUnitTag) const
{
    const engine::Handle<UI_SimTunnelProgress3D>* handle = m_DictPanel3D.get(subUnitTag);
    return handle ? handle->Get() : nullptr;
}

// Returns the records that can be drawn, in their given order. Records without progress are left
// out silently; an unknown path, a repeated sub-unit or a face outside its sub-unit is logged and
// left out. For a sub-unit from 100 to 200, a process_pile of 250 drops the record.
std::vector<SimTunnelProgressData> SimTunnelProgressPresent::Validate(
    const std::vector<SimTunnelProgressData>& list) const
{
    std::vector<SimTunnelProgressData> valid;
    std::set<std::string> subUnits;
    const engine::Node* root = m_PathRoot.Get();
    for (const SimTunnelProgressData& record : list) {
        if (ClassExtention::IsNull<QuerySimTunnelSubProgressData>(record.progressData.get()))
            continue;
        const QuerySimTunnelSubProgressData& progress = *record.progressData;
        if (!root || !root->Find(record.unit_project_tag)) {
            engine::LogError("Can not find unit project tag in path root! " + record.unit_project_tag);
            continue;
        }
        // m_DictPanel3D holds the strips by this tag, so it has to be unique within a group. The
        // insert reports false for a tag already seen, and the first record wins. The tag counts
        // as seen even if the pile check below then drops that record.
        if (!subUnits.insert(progress.sub_unit_tag).second) {
            engine::LogError("Sub unit project is exists! " + progress.sub_unit_tag);
            continue;
        }
        if (!GlobalUtility::IsPileWithinRange(
                progress.process_pile, progress.sub_unit_pile_start, progress.sub_unit_pile_end)) {
            engine::LogError("Tunnel frontest face process_pile is out of range! " + progress.sub_unit_tag + "->"
                + GlobalUtility::FloatToString(progress.process_pile));
            continue;
        }
        // The two unit checks only log. With a unit from 0 to 150 and a sub-unit from 100 to 200
        // whose face is at 120, the end is reported and the record is still kept.
        if (!GlobalUtility::IsPileWithinRange(
                progress.sub_unit_pile_start, record.unit_pile_start, record.unit_pile_end))
            engine::LogError("Tunnel sub unit start pile is out of range! " + progress.sub_unit_tag);
        if (!GlobalUtility::IsPileWithinRange(progress.sub_unit_pile_end, record.unit_pile_start, record.unit_pile_end))
            engine::LogError("Tunnel sub unit end pile is out of range! " + progress.sub_unit_tag);
        valid.push_back(record);
    }
    return valid;
}

// Replaces the strips with those of the given group. The group is kept even while disabled, so
// that OnEnabled can replay it. A body without a group clears m_Data and leaves the strips on
// show.
void SimTunnelProgressPresent::Refresh(QBody data)
{
    m_Data = data.Share<SimTunnelProgressGroup>();
    if (!m_Data || !bEnabled())
        return;
    // Used here as plain clean-up: it cancels strip loads and destroys the old strips, without
    // itself changing the enabled flag.
    OnDisabled();
    // The filtered list is written back into the shared group, so later redraws start from the
    // records that passed, and other holders of the group see the shorter list too.
    m_Data->listSimTunnelProgressData = Validate(m_Data->listSimTunnelProgressData);
    UI_SimTunnelProgress3D* stripTemplate = m_Template.Get();
    if (!stripTemplate || !m_Result)
        return;
    for (const SimTunnelProgressData& record : m_Data->listSimTunnelProgressData) {
        // The first structure with the record's tag supplies the sampled line the strip runs
        // along.
        std::shared_ptr<QuerySimStructureData> structure;
        for (const auto& candidate : m_Result->simStructureData)
            if (candidate && candidate->unit_project_tag == record.unit_project_tag) {
                structure = candidate;
                break;
            }
        if (!structure) {
            engine::LogError("Can not find tag! " + record.unit_project_tag);
            continue;
        }
        // A path without a sampled line has no stretch to draw along.
        if (structure->listPathLineRenderer.size() < 2) {
            engine::LogError("Tunnel path has less than two line points! " + record.unit_project_tag + "->"
                + record.progressData->sub_unit_tag);
            continue;
        }
        engine::Node* copy = engine::Instantiate(*stripTemplate->GetNode());
        if (!copy)
            continue;
        copy->SetActive(true);
        auto* strip = XCommonUtility::BindComponentAutomatically<UI_SimTunnelProgress3D>(copy);
        // A copy that cannot be bound is destroyed at once, as OnDisabled only reaches strips held
        // in m_DictPanel3D.
        if (!strip) {
            ObjectExtension::DestroySelf(copy);
            continue;
        }
        strip->Initialize(record, structure->listPathLineRenderer, m_Config ? m_Config->dictRockLevelColor : nullptr,
            m_FunctionControl, m_GlobalScale);
        strip->Open(nullptr);
        // A new strip has to be given the current text switch, since ShowGisTunnelRockText only
        // reaches strips that exist when the switch changes.
        strip->ShowGisTunnelRockText(m_bShowRockLevelText);
        m_DictPanel3D.insert(record.progressData->sub_unit_tag, engine::Handle<UI_SimTunnelProgress3D>(strip));
    }
}

void SimTunnelProgressPresent::OnEnabled()
{
    if (m_Data)
        Refresh(QBody(m_Data));
}

// Takes down the strips and their pending loads, also on behalf of Refresh and
// ResetGisTunnelProgress. m_Data stays, so enabling again can redraw the same group.
void SimTunnelProgressPresent::OnDisabled()
{
    // Only loads of strips stop here: the strip model still on its way is kept.
    std::vector<LoadingRequest> loads = TrackedLoadingRequests();
    // The template request is spared because Refresh comes through here too: cancelling it would
    // leave no model to copy.
    for (const LoadingRequest& load : loads)
        if (load != m_TemplateRequest)
            CancelLoadingRequest(load);
    for (auto& [tag, handle] : m_DictPanel3D)
        if (UI_SimTunnelProgress3D* strip = handle.Get()) {
            strip->Dispose();
            engine::Node* node = strip->GetNode();
            node->SetActive(false);
            ObjectExtension::DestroySelf(node);
        }
    m_DictPanel3D.clear();
}

void SimTunnelProgressPresent::OnClosed()
{
    // Cancelled explicitly, because OnDisabled spares this request.
    if (m_TemplateRequest)
        CancelLoadingRequest(m_TemplateRequest);
    m_TemplateRequest = nullptr;
    UnRegisterEvent<&SimTunnelProgressPresent::OnSimTunnelProgressLoaded>(QEventID::OnSimTunnelProgressLoaded);
    UnRegisterEvent<&SimTunnelProgressPresent::ShowGisTunnelProgress>(QEventID::ShowGisTunnelProgress);
    UnRegisterEvent<&SimTunnelProgressPresent::ShowGisTunnelRockText>(QEventID::ShowGisTunnelRockText);
    UnRegisterEvent<&SimTunnelProgressPresent::ShowGisTunnelRock>(QEventID::ShowGisTunnelRock);
    UnRegisterEvent<&SimTunnelProgressPresent::APISimRefreshTunnelProgress>(QEventID::APISimRefreshTunnelProgress);
    UnRegisterEvent<&SimTunnelProgressPresent::OnSimStructurePresentInit>(QEventID::OnSimStructurePresentInit);
    UnRegisterEvent<&SimTunnelProgressPresent::ResetGisTunnelProgress>(QEventID::ResetGisTunnelProgress);
    if (UI_SimTunnelProgress3D* strip = m_Template.Get())
        ObjectExtension::DestroySelf(strip->GetNode());
    m_Template.Reset();
}

// Rebuilds the strips from the kept group instead of changing their texts in place.
void SimTunnelProgressPresent::OnSystemLanguageChanged(LanguageId)
{
    if (m_Data)
        Refresh(QBody(m_Data));
}

void SimTunnelProgressPresent::OnSimTunnelProgressLoaded(int, QMsg* msg) { Refresh(msg ? msg->Body : QBody()); }

// Sets or clears one bit of m_FunctionControl and redraws, because this class hands the mask to a
// strip only through Initialize. From 3, bit 2 with value 0 gives 3 & ~2 = 1. A value that leaves
// the mask as it was returns before the costly rebuild.
void SimTunnelProgressPresent::SetFunctionBit(QMsg* msg, int bit)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    const int control = *value != 0 ? (m_FunctionControl | bit) : (m_FunctionControl & ~bit);
    if (control == m_FunctionControl)
        return;
    m_FunctionControl = control;
    if (m_Data)
        Refresh(QBody(m_Data));
}

void SimTunnelProgressPresent::ShowGisTunnelProgress(int, QMsg* msg) { SetFunctionBit(msg, 1); }

void SimTunnelProgressPresent::ShowGisTunnelRock(int, QMsg* msg) { SetFunctionBit(msg, 2); }

// Switches the text on the existing strips in place, with no rebuild. The flag is stored for
// strips made later.
void SimTunnelProgressPresent::ShowGisTunnelRockText(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    const bool show = *value != 0;
    if (show == m_bShowRockLevelText)
        return;
    m_bShowRockLevelText = show;
    for (auto& [tag, handle] : m_DictPanel3D)
        if (UI_SimTunnelProgress3D* strip = handle.Get())
            strip->ShowGisTunnelRockText(show);
}

// Turns the host's text into a group and publishes it. This present listens to the same event, so
// its own strips are redrawn through OnSimTunnelProgressLoaded. Text that cannot be parsed ends
// here, before any event is sent.
void SimTunnelProgressPresent::APISimRefreshTunnelProgress(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (!text || text->empty()) {
        engine::LogError("APISimRefreshTunnelProgress dataStr is null or empty!");
        return;
    }
    std::optional<std::string> head;
    std::shared_ptr<SimTunnelProgressGroup> group = SimTunnelProgressGroup::ReadHost(*text, head);
    if (!group)
        return;
    // Only a text with exactly one tunnel yields a head tag. With none or several, no camera move
    // is sent.
    if (head)
        SendEvent(QEventID::SimMoveCameraToPathHead, QBody(*head));
    SendEvent(QEventID::APISimStopStepAnimation);
    SendEvent(QEventID::OnSimTunnelProgressLoaded, QBody(group));
}

// Turns the event into the finished condition that InitViewModulePresent registered, so the
// template load can wait for the structures.
void SimTunnelProgressPresent::OnSimStructurePresentInit(int, QMsg*)
{
    OnInternalConditionFinished(IC::SIM_STRUCTURE_PRESENT_INIT, true);
}

void SimTunnelProgressPresent::ResetGisTunnelProgress(int, QMsg*)
{
    // Called directly, so the enabled flag is not changed here and a later progress event can draw
    // again.
    OnDisabled();
    // A stopped or finished play stays stopped: later switches and language changes redraw nothing.
    m_Data.reset();
}
