/*
 * Shows the construction progress of placed buildings, keeping by building id a record
 * (m_BuildStatueInfoDic) and a display (m_BuildStatueComponetDic) with bar, animator and state
 * machine. RefreshBuildingState creates and refreshes both from the received list, and
 * ChangeBuildingStepState turns a step type into a step number and an animation index for
 * JumpToStep. Jumps come back through BuildingStepCallback, which sets the animator and tweens the
 * bar; the last step ends in Complete. The tables from InitConfig have to arrive before the
 * buildings, because CheckTables refuses a building without its entries.
 */
#include "GISBuildingStatuePresent.h"

#include "CurOperateBuilding.h"
#include "SavedIdRenames.h"

#include "app/APICommandData.h"
#include "app/PostUrlResponses.h"

#include "framework/JsonRecord.h"
#include "framework/UILevel.h"
#include "framework/UIMgr.h"
#include "framework/XCommonUtility.h"

#include "engine/StateAnimator.h"
#include "engine/ClassRegistry.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Slider.h"

#include <charconv>

using S = XFSMStateBIMBuild;
using StatusData = XFSMSBuildingData<XFSMStateBIMBuild>;

namespace {

// The bar is not stored; it is found as the parent of the slider's node. A display whose slider is
// gone therefore has no bar, and callers have to handle null.
engine::Node* BarOf(const GISBuildComponentData& display)
{
    engine::ui::Slider* slider = display.ProgressSlider.Get();
    return slider ? slider->GetNode()->GetParent() : nullptr;
}

// Stops a running tween and drops the handle, so a later call finds nothing active. Needed before
// a new tween starts and before a bar or display goes away.
void KillTween(GISBuildComponentData& display)
{
    if (display.ProgressTween.IsActive())
        display.ProgressTween.Kill(false);
    display.ProgressTween = {};
}

// Accepts only text that is a number from end to end: "12" passes, while "", " 12", "12a" and an
// overflowing number fail. value may already hold 12 when "12a" is refused, so use it only on
// true.
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

} // namespace

void GISBuildingStatuePresent::OnAwake()
{
    QViewModulePresentEnabledBase::OnAwake();
    RegisterEvent<&GISBuildingStatuePresent::ExitBuildingEditorMode>(QEventID::ExitBuildingEditorMode);
}

void GISBuildingStatuePresent::RegisterHandlers(bool on)
{
    using P = GISBuildingStatuePresent;
    if (on) {
        RegisterEvent<&P::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
        RegisterEvent<&P::CancleBuildingEditorMode>(QEventID::CancleBuildingEditorMode);
        RegisterEvent<&P::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
        RegisterEvent<&P::RefreshBuildingState>(QEventID::RefreshBuildingState);
        RegisterEvent<&P::EnterBuildingStatus>(QEventID::EnterBuildingStatus);
        RegisterEvent<&P::ExitBuildingStatus>(QEventID::ExitBuildingStatus);
        RegisterEvent<&P::ChangeBuildingStepState>(QEventID::ChangeBuildingStepState);
        RegisterEvent<&P::ShowBuilding3DProgressUI>(QEventID::ShowBuilding3DProgressUI);
        RegisterEvent<&P::OnSaveBuildingsData>(QEventID::OnSaveBuildingsData);
        return;
    }
    UnRegisterEvent<&P::ExitBuildingEditorMode>(QEventID::ExitBuildingEditorMode);
    UnRegisterEvent<&P::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
    UnRegisterEvent<&P::CancleBuildingEditorMode>(QEventID::CancleBuildingEditorMode);
    UnRegisterEvent<&P::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
    UnRegisterEvent<&P::RefreshBuildingState>(QEventID::RefreshBuildingState);
    UnRegisterEvent<&P::EnterBuildingStatus>(QEventID::EnterBuildingStatus);
    UnRegisterEvent<&P::ExitBuildingStatus>(QEventID::ExitBuildingStatus);
    UnRegisterEvent<&P::ChangeBuildingStepState>(QEventID::ChangeBuildingStepState);
    UnRegisterEvent<&P::ShowBuilding3DProgressUI>(QEventID::ShowBuilding3DProgressUI);
    UnRegisterEvent<&P::OnSaveBuildingsData>(QEventID::OnSaveBuildingsData);
}

void GISBuildingStatuePresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    // Events are taken before the panel is open. A building created in that time gets no bar,
    // since CreateProgressBar finds no template, and a later RefreshBuildState makes up for it.
    RegisterHandlers(true);
    // The panel may open after this object is gone, so the callbacks hold a handle and test it
    // instead of capturing this.
    engine::Handle<GISBuildingStatuePresent> self(this);
    UIMgr::OpenPanel(
        UI_BuildingProgress3D::NAME, nullptr, UILevel::Common,
        [self, onInitFinished](IPanel* panel) {
            GISBuildingStatuePresent* present = self.Get();
            if (!present)
                return;
            present->m_UIProgressPlane = dynamic_cast<UI_BuildingProgress3D*>(panel);
            if (UI_BuildingProgress3D* plane = present->m_UIProgressPlane.Get())
                plane->GetNode()->SetPosition(kTemplatePosition);
            // Completion is reported even if the panel is not a UI_BuildingProgress3D, and the
            // other callback reports it as well, so the caller is not left waiting; bInit(true)
            // belongs to this path alone.
            if (onInitFinished)
                onInitFinished({});
            present->bInit(true);
        },
        [self, onInitFinished] {
            if (self.Get() && onInitFinished)
                onInitFinished({});
        });
}

void GISBuildingStatuePresent::CloseViewModulePresent()
{
    UIMgr::ClosePanel(UI_BuildingProgress3D::NAME);
    m_UIProgressPlane.Reset();
    RegisterHandlers(false);
    // A bar still moving must not complete a building of a closed present.
    for (auto& [id, display] : m_BuildStatueComponetDic)
        KillTween(*display);
    m_WaitingToDeletList.clear();
    // The tables are shared pointers taken over from a BuildOriginalData: clear() empties the
    // table for whoever else holds it, whereas reset() only gives up this reference.
    if (m_BuildStepDic)
        m_BuildStepDic->clear();
    if (m_BuildTypeDefineDic)
        m_BuildTypeDefineDic->clear();
    m_BuildStatueInfoDic.clear();
    m_UIParamDic.reset();
    m_BuildTypeDefineDic.reset();
    m_BuildStepDic.reset();
    m_BuildAnimaDic.reset();
    QViewModulePresentEnabledBase::CloseViewModulePresent();
}

// Takes over the pointers without copying the tables. A later RefreshData replaces m_BuildStepDic
// alone, so new step numbers apply from the next GetStepIndex on; bars already shown do not move
// by themselves.
void GISBuildingStatuePresent::InitConfig(const BuildOriginalData& data)
{
    m_UIParamDic = data.UIParam;
    m_BuildTypeDefineDic = data.BuildTypeDefineDic;
    m_BuildStepDic = data.BuildStepDic;
    m_BuildAnimaDic = data.BuildAnimaDic;
}

void GISBuildingStatuePresent::RefreshData(const BuildOriginalData& data) { m_BuildStepDic = data.BuildStepDic; }

void GISBuildingStatuePresent::Update()
{
    for (auto& [id, display] : m_BuildStatueComponetDic)
        if (display->FSMBIMBuild)
            display->FSMBIMBuild->Update();
}

void GISBuildingStatuePresent::Change3DProgressUI(bool show)
{
    for (auto& [id, display] : m_BuildStatueComponetDic)
        if (engine::Node* bar = BarOf(*display))
            bar->SetActive(show);
}

void GISBuildingStatuePresent::ShowBuilding3DProgressUI(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    int value = 0;
    if (!text || !ParseInt(*text, value))
        return;
    // 1 switches the display on and any other integer off, while text that is no integer changes
    // nothing. The choice is kept in m_IsShow because new bars and the end of the editor mode
    // follow it.
    m_IsShow = value == 1;
    bEnabled(m_IsShow);
}

// ---- refreshing the buildings -------------------------------------------------------------

void GISBuildingStatuePresent::RefreshBuildingState(int, QMsg* msg)
{
    auto* buildings = msg ? msg->Body.As<std::vector<std::shared_ptr<CurOperateBuilding>>>() : nullptr;
    if (!buildings)
        return;
    // First pass: known ids are refreshed, new ones get a record and a display. A building missing
    // from the list is not dropped for that; the second pass goes by whether its node still
    // exists.
    for (const std::shared_ptr<CurOperateBuilding>& building : *buildings) {
        if (!building)
            continue;
        auto found = m_BuildStatueInfoDic.find(building->BuildingID);
        if (found != m_BuildStatueInfoDic.end()) {
            GISBuildingStatue& statue = *found->second;
            if (!statue.Building.Get()) {
                statue.Building = building->CursorOnBuilding;
                statue.BuildBound = building->BuildingBounds;
            }
            RefreshBuildState(found->second);
            continue;
        }
        auto statue = std::make_shared<GISBuildingStatue>();
        statue->BuildingID = building->BuildingID;
        statue->Building = building->CursorOnBuilding;
        statue->BuildBound = building->BuildingBounds;
        statue->AssertName = building->Build_BIM_Tag;
        statue->BuildType = building->BuildType;
        m_BuildStatueInfoDic[statue->BuildingID] = statue;
        CreateNewBuildState(statue);
    }
    // Second pass: records whose node is gone are erased. Their display is only stripped and stays
    // in m_BuildStatueComponetDic, so if the same id returns, CreateNewBuildState finds it and has
    // it refilled.
    for (auto it = m_BuildStatueInfoDic.begin(); it != m_BuildStatueInfoDic.end();) {
        if (it->second->Building.Get()) {
            ++it;
            continue;
        }
        if (auto display = m_BuildStatueComponetDic.find(it->first); display != m_BuildStatueComponetDic.end())
            ReleaseDisplay(*display->second);
        it = m_BuildStatueInfoDic.erase(it);
    }
}

// Detaches the jump callback while the machine still exists, then drops the references.
// BuildingXFSM was handed out by FSMBIMBuild, so the two have to be cleared together;
// RefreshBuildState tests FSMBIMBuild and creates both anew.
void GISBuildingStatuePresent::ReleaseDisplay(GISBuildComponentData& display)
{
    KillTween(display);
    if (display.BuildingXFSM)
        display.BuildingXFSM->SetJumpSetpCallback(nullptr);
    display.ProgressSlider.Reset();
    display.ProgressEventTrigger.Reset();
    display.BuildingAnimator.Reset();
    display.BuildingXFSM = nullptr;
    display.FSMBIMBuild.reset();
    display.UIStepTitle.Reset();
}

// AssertName comes from Build_BIM_Tag and must equal a build_identity of the site configuration.
// Both tables need the entry, otherwise the building gets neither a display nor a refresh.
bool GISBuildingStatuePresent::CheckTables(const GISBuildingStatue& statue) const
{
    if (!m_UIParamDic || !m_UIParamDic->contains(statue.AssertName)) {
        engine::LogError("m_UIParamDic 没有找到" + statue.AssertName + "对应的数据!");
        return false;
    }
    if (!m_BuildAnimaDic || !m_BuildAnimaDic->contains(statue.AssertName)) {
        engine::LogError("m_BuildAnimaDic 没有找到" + statue.AssertName + "对应的数据!");
        return false;
    }
    return true;
}

// Clones the panel's template under the building node and fills in the slider and trigger of
// display. Returns null, with display unchanged, when the panel, its template or the building is
// gone.
engine::Node* GISBuildingStatuePresent::CreateProgressBar(const GISBuildingStatue& statue, GISBuildComponentData& display)
{
    UI_BuildingProgress3D* plane = m_UIProgressPlane.Get();
    engine::ui::RectTransform* templ = plane ? plane->BuildingProgress.Get() : nullptr;
    engine::Node* root = statue.Building.Get();
    if (!templ || !root)
        return nullptr;
    engine::Node* bar = engine::Instantiate(*templ->GetNode(), root, false);
    bar->SetActive(true);
    if (const engine::ClassInfo* billboard = engine::ClassRegistry::Instance().Find("BillBoard"))
        XCommonUtility::GetOrAddComponent(*bar, *billboard);
    bar->SetName(std::to_string(statue.BuildingID));
    engine::Node* model = root->ChildCount() > 0 ? root->GetChild(0) : root;
    const UIGroupParam* param = m_UIParamDic ? m_UIParamDic->get(statue.AssertName) : nullptr;
    // A missing or non-positive factor falls back to 3. With a bounds height of 20, a factor of
    // 1.5 puts the bar 30 above the model's position along its up axis, the fallback 60.
    const float scale = param && param->progress_height_scale > 0.0f ? param->progress_height_scale : 3.0f;
    bar->SetPosition(model->GetPosition() + model->Up() * statue.BuildBound.Size().y * scale);
    if (bar->ChildCount() > 0) {
        // The slider has to sit on the first direct child: BarOf goes one parent up from it to get
        // back to the bar.
        engine::Node* first = bar->GetChild(0);
        display.ProgressSlider = first->GetComponent<engine::ui::Slider>();
        display.ProgressEventTrigger = first->GetComponent<engine::ui::EventTrigger>();
    }
    return bar;
}

void GISBuildingStatuePresent::CreateMachine(
    const GISBuildingStatue& statue, const std::shared_ptr<GISBuildComponentData>& display)
{
    const int id = statue.BuildingID;
    display->FSMBIMBuild = std::make_shared<XFSMBIMBuild>([id](S from, S to) {
        engine::LogInfo(std::to_string(id) + "Change FSM BIMBuild state : " + std::string(ToString(from)) + " -> "
            + std::string(ToString(to)));
    });
    display->BuildingXFSM = display->FSMBIMBuild->GetBuildingStateObject();
    if (StateBIMBuildBuilding* building = display->BuildingXFSM) {
        const GISBuildingAnimationStepStatue* steps = m_BuildAnimaDic ? m_BuildAnimaDic->get(statue.AssertName) : nullptr;
        building->AddAnimationCount(steps ? int(steps->StepList.size()) : 0);
        building->SetBuildID(id);
        engine::Handle<GISBuildingStatuePresent> self(this);
        building->SetJumpSetpCallback(
            [self](int index, int animationIndex, int stepCount, int animationCount, int buildId, std::string name, S state) {
                if (GISBuildingStatuePresent* present = self.Get())
                    present->BuildingStepCallback(index, animationIndex, stepCount, animationCount, buildId, name, state);
            });
    }
}

void GISBuildingStatuePresent::StartBuilding(
    const GISBuildingStatue& statue, const std::shared_ptr<GISBuildComponentData>& display)
{
    // The order matters: ExitBuildingStatus clears the trigger when Building is left, so the
    // listener is attached after the change of state, and BuildingStepCallback ignores reports
    // from other states, so the jump comes last. FSMBIMBuild must exist; both callers see to that.
    display->FSMBIMBuild->ChangeState(S::Building, QBody(display));
    AddBtnListener(*display, statue.BuildingID);
    if (display->BuildingXFSM)
        display->BuildingXFSM->JumpToStep(statue.StepIndex, statue.StepCountNum, statue.StepName, statue.AnimationStep);
}

void GISBuildingStatuePresent::CreateNewBuildState(const std::shared_ptr<GISBuildingStatue>& statue)
{
    if (m_BuildStatueComponetDic.contains(statue->BuildingID)) {
        RefreshBuildState(statue);
        return;
    }
    if (!CheckTables(*statue))
        return;
    auto display = std::make_shared<GISBuildComponentData>();
    if (engine::Node* bar = CreateProgressBar(*statue, *display))
        if (!m_IsShow)
            bar->SetActive(false);
    display->BuildingStatue = 0;
    if (engine::Node* root = statue->Building.Get())
        display->BuildingAnimator = root->GetComponent<engine::StateAnimator>();
    display->BuildingName = statue->BuildName;
    CreateMachine(*statue, display);
    if (engine::StateAnimator* animator = display->BuildingAnimator.Get())
        animator->keepAnimatorControllerStateOnDisable = true;
    // Stored before StartBuilding, because BuildingStepCallback looks the display up by id and
    // would drop the first jump if it were not there yet.
    m_BuildStatueComponetDic[statue->BuildingID] = display;
    StartBuilding(*statue, display);
}

void GISBuildingStatuePresent::RefreshBuildState(const std::shared_ptr<GISBuildingStatue>& statue)
{
    if (!CheckTables(*statue))
        return;
    auto found = m_BuildStatueComponetDic.find(statue->BuildingID);
    if (found == m_BuildStatueComponetDic.end())
        return;
    // Puts back whatever the display has lost: bar, animator, name and machine are each restored
    // only if absent. The building then restarts from the step stored in its record, so a refresh
    // repeats the current step.
    std::shared_ptr<GISBuildComponentData> display = found->second;
    if (engine::Node* bar = BarOf(*display))
        bar->SetActive(true);
    else
        CreateProgressBar(*statue, *display);
    if (!display->BuildingAnimator.Get())
        if (engine::Node* root = statue->Building.Get())
            if ((display->BuildingAnimator = root->GetComponent<engine::StateAnimator>()).Get())
                display->BuildingAnimator.Get()->keepAnimatorControllerStateOnDisable = true;
    if (display->BuildingName.empty())
        display->BuildingName = statue->BuildName;
    if (!display->FSMBIMBuild)
        CreateMachine(*statue, display);
    StartBuilding(*statue, display);
}

void GISBuildingStatuePresent::AddBtnListener(GISBuildComponentData& display, int buildId)
{
    engine::ui::EventTrigger* trigger = display.ProgressEventTrigger.Get();
    if (!trigger)
        return;
    // Emptied first, so repeated calls leave one listener and none with an old id. The id is
    // captured by value, which is why OnSaveBuildingsData calls this again after a rename.
    trigger->triggers.clear();
    engine::Handle<GISBuildingStatuePresent> self(this);
    trigger->Callback(engine::ui::EventTriggerType::PointerClick).AddListener([self, buildId](engine::ui::BaseEventData&) {
        if (GISBuildingStatuePresent* present = self.Get())
            present->SendEvent(QEventID::SendCommand,
                QBody(APICommandData::Allocate(APICommand::ShowBuildingSchemePlane, QBody(buildId))));
    });
}

// ---- steps ----------------------------------------------------------------------------------

GISBuildingStatuePresent::StepLookup GISBuildingStatuePresent::GetStepIndex(int buildId, int stepType) const
{
    StepLookup result;
    auto building = m_BuildStepDic ? m_BuildStepDic->find(buildId) : BuildStepTable::const_iterator {};
    if (!m_BuildStepDic || building == m_BuildStepDic->end()) {
        engine::LogError("没有在m_BuildStepDic中找到对应的拟建物" + std::to_string(buildId));
        return result;
    }
    // ParseBuildStep gives every entry of a building the same BuildType, so any entry can supply
    // it for an unlisted step type. An empty list yields -1, on which ChangeBuildingStepState
    // gives up.
    const std::map<int, StepInfoItem>& steps = building->second;
    result.StepCount = int(steps.size());
    auto step = steps.find(stepType);
    if (step == steps.end()) {
        engine::LogInfo("未在stepListDic中找到对应的步骤类型:  建筑ID " + std::to_string(buildId) + " 步骤类型 "
            + std::to_string(stepType) + " 默认展示空地状态");
        // The first entry in list order carries the building's type.
        result.BuildType = steps.empty() ? -1 : steps.begin()->second.BuildType;
        return result;
    }
    result.StepIndex = step->second.StepIndex;
    result.StepName = step->second.StepInfo.plan_category_name;
    result.BuildType = step->second.BuildType;
    return result;
}

// Returns -1 for a missing table, building type or step type; ChangeBuildingStepState then keeps
// the animation the building already has.
int GISBuildingStatuePresent::GetAnimationStep(int buildType, int stepType) const
{
    if (!m_BuildTypeDefineDic) {
        engine::LogError("GISBuildingStatuePresent m_BuildTypeDefineDic is null");
        return -1;
    }
    auto type = m_BuildTypeDefineDic->find(buildType);
    if (type == m_BuildTypeDefineDic->end()) {
        engine::LogError("GISBuildingStatuePresent m_BuildTypeDefineDic 并未包含此拟建类型 :" + std::to_string(buildType));
        return -1;
    }
    auto step = type->second.find(stepType);
    if (step == type->second.end()) {
        engine::LogError("GISBuildingStatuePresent m_BuildTypeDefineDic 并未包含此修建步骤类型 :" + std::to_string(stepType));
        return -1;
    }
    return step->second.animation_step;
}

void GISBuildingStatuePresent::ChangeBuildingStepState(int, QMsg* msg)
{
    std::shared_ptr<SchemePlaneData> data = msg ? msg->Body.Share<SchemePlaneData>() : nullptr;
    if (!data)
        if (const std::string* text = msg ? msg->Body.As<std::string>() : nullptr) {
            auto parsed = std::make_shared<SchemePlaneData>();
            if (ParseJsonRecord(*text, *parsed))
                data = parsed;
        }
    if (!data) {
        engine::LogError("无效建筑修建状态命令！");
        return;
    }
    const int id = data->BuildID;
    StepLookup step = GetStepIndex(id, data->StepType);
    if (step.BuildType == -1) {
        engine::LogError("未找到对应的建筑类型值 buildID :" + std::to_string(id));
        return;
    }
    // Listed steps are numbered from 1, so step 0 stands for an unlisted type, shown as bare
    // ground with animation 0 and no lookup. Of three steps, step 0 gives the bar a target of 0 /
    // 3 = 0.
    const int animationIndex = step.StepIndex == 0 ? 0 : GetAnimationStep(step.BuildType, data->StepType);
    auto statue = m_BuildStatueInfoDic.find(id);
    if (statue == m_BuildStatueInfoDic.end()) {
        engine::LogInfo("配置文件中没有对应的当前建筑对象" + std::to_string(id));
        return;
    }
    GISBuildingStatue& record = *statue->second;
    // Written before the display is looked up, because StartBuilding reads these fields: a later
    // refresh then resumes at this step even if the jump below is not made.
    record.StepIndex = step.StepIndex;
    record.StepCountNum = step.StepCount;
    record.StepName = step.StepName;
    const int animation = animationIndex == -1 ? record.AnimationStep : animationIndex;
    record.AnimationStep = animation;
    auto display = m_BuildStatueComponetDic.find(id);
    if (display == m_BuildStatueComponetDic.end()) {
        engine::LogError("没有找到对应的建筑物：" + std::to_string(id));
        return;
    }
    if (!display->second->BuildingXFSM) {
        engine::LogError(std::to_string(id) + "BuildingXFSM is null!");
        return;
    }
    display->second->BuildingXFSM->JumpToStep(step.StepIndex, step.StepCount, step.StepName, animation);
}

// Reached through the callback set in CreateMachine. Numbers beyond their totals are only logged,
// not clamped, and then processed as they are.
void GISBuildingStatuePresent::BuildingStepCallback(int index, int animationIndex, int stepCount, int animationCount,
    int buildId, const std::string&, XFSMStateBIMBuild state)
{
    const std::string id = std::to_string(buildId);
    engine::LogInfo("index :" + std::to_string(index) + "animatIndex :" + std::to_string(animationIndex) + "count :"
        + std::to_string(stepCount) + "animationStepCount" + std::to_string(animationCount) + " buildID " + id);
    if (stepCount < index)
        engine::LogInfo("index :" + std::to_string(index) + "stepCount :" + std::to_string(stepCount) + " 步骤序号超出的总数 ！");
    if (animationCount < animationIndex)
        engine::LogInfo("animationIndex :" + std::to_string(animationIndex) + "animationStepCount :"
            + std::to_string(animationCount) + " 动画序号超出的总数 ！");
    if (state != S::Building)
        return;
    auto found = m_BuildStatueComponetDic.find(buildId);
    if (found == m_BuildStatueComponetDic.end())
        return;
    std::shared_ptr<GISBuildComponentData> display = found->second;
    display->BuildingStatue = index;
    engine::StateAnimator* animator = display->BuildingAnimator.Get();
    engine::ui::Slider* slider = display->ProgressSlider.Get();
    if (!animator || !slider) {
        if (!animator)
            engine::LogInfo("动画机对象为空" + id);
        if (!slider)
            engine::LogInfo("进度条对象为空:" + id);
        return;
    }
    if (engine::Node* bar = BarOf(*display))
        bar->SetActive(true);
    // The old tween would go on driving the same slider, and if it belonged to a last step, its
    // completion would hide the bar and set Complete.
    KillTween(*display);
    const bool last = index == stepCount;
    // The last step plays the final animation whatever animationIndex says: with 5 animations,
    // step 4 of 4 sets 4, while step 2 of 4 sets its own index and moves the bar to 0.5.
    animator->SetInteger(ANIMATOR_PARAMETER, last ? animationCount - 1 : animationIndex);
    const float length = animator->CurrentStateLength(0);
    const float end = stepCount != 0 ? float(index) / float(stepCount) : 0.0f;
    engine::Handle<engine::ui::Slider> sliderHandle(slider);
    display->ProgressTween = engine::TweenService::Of(GetWorld()).To<float>(
        slider,
        [sliderHandle] {
            engine::ui::Slider* s = sliderHandle.Get();
            return s ? s->value() : 0.0f;
        },
        [sliderHandle](const float& v) {
            if (engine::ui::Slider* s = sliderHandle.Get())
                s->SetValue(v);
        },
        end, length);
    // Only the last step gets a completion; after any other step the bar stays at its value and
    // the machine in Building.
    if (!last)
        return;
    // Held weakly, so that the callback does not keep alive a display that ExitBuildingEditorMode
    // has erased. The machine is tested as well, because ReleaseDisplay removes it from a display
    // that lives on.
    std::weak_ptr<GISBuildComponentData> weak = display;
    display->ProgressTween.OnComplete([weak] {
        std::shared_ptr<GISBuildComponentData> d = weak.lock();
        if (!d)
            return;
        if (engine::Node* bar = BarOf(*d))
            bar->SetActive(false);
        if (d->FSMBIMBuild)
            d->FSMBIMBuild->ChangeState(S::Complete, QBody(d));
    });
}

// ---- editor mode and machine events -------------------------------------------------------

void GISBuildingStatuePresent::EnterBuildingEditorMode(int, QMsg*)
{
    // Only the displays are put to rest here. The records keep their step fields, from which
    // StartBuilding resumes at the next RefreshBuildingState.
    for (auto& [id, display] : m_BuildStatueComponetDic) {
        if (engine::StateAnimator* animator = display->BuildingAnimator.Get())
            animator->SetInteger(ANIMATOR_PARAMETER, -1);
        if (display->FSMBIMBuild)
            display->FSMBIMBuild->ChangeState(S::Idle, QBody(display));
        if (engine::Node* bar = BarOf(*display))
            bar->SetActive(false);
    }
}

// Only notes the id. ExitBuildingEditorMode carries out the removal, whereas
// CancleBuildingEditorMode empties the list, and the record and display stay.
void GISBuildingStatuePresent::CanclePlaceBuilding(int, QMsg* msg)
{
    if (const BuildingPlacementInfo* info = msg ? msg->Body.As<BuildingPlacementInfo>() : nullptr)
        m_WaitingToDeletList.push_back(info->BuildingID);
}

void GISBuildingStatuePresent::ExitBuildingEditorMode(int, QMsg*)
{
    // An id queued twice does no harm, since the second round finds nothing in either map. The
    // tween is stopped before its slider is destroyed with the bar.
    for (int id : m_WaitingToDeletList) {
        if (auto display = m_BuildStatueComponetDic.find(id); display != m_BuildStatueComponetDic.end()) {
            KillTween(*display->second);
            if (engine::Node* bar = BarOf(*display->second))
                GetWorld().Destroy(bar);
            m_BuildStatueComponetDic.erase(display);
        }
        m_BuildStatueInfoDic.erase(id);
    }
    // Handled once: a later building of the same id keeps its bar.
    m_WaitingToDeletList.clear();
    Change3DProgressUI(m_IsShow);
}

void GISBuildingStatuePresent::CancleBuildingEditorMode(int, QMsg*)
{
    m_WaitingToDeletList.clear();
    Change3DProgressUI(m_IsShow);
}

void GISBuildingStatuePresent::EnterBuildingStatus(int, QMsg* msg)
{
    const StatusData* data = msg ? msg->Body.As<StatusData>() : nullptr;
    if (!data)
        return;
    switch (data->StatueCode) {
    case S::Idle: engine::LogInfo("进入等待中状态"); break;
    case S::Building: engine::LogInfo("进入建造中状态"); break;
    case S::Complete: engine::LogInfo("进入完成中状态"); break;
    }
}

void GISBuildingStatuePresent::ExitBuildingStatus(int, QMsg* msg)
{
    const StatusData* data = msg ? msg->Body.As<StatusData>() : nullptr;
    if (!data)
        return;
    switch (data->StatueCode) {
    case S::Idle: engine::LogInfo("退出等待状态!"); break;
    case S::Building: {
        // The click listener belongs to the Building state: once it is removed here, a click on
        // the bar sends no command until StartBuilding attaches it again.
        engine::LogInfo("退出修建状态!");
        if (const GISBuildComponentData* display = data->StatueParam.As<GISBuildComponentData>())
            if (engine::ui::EventTrigger* trigger = display->ProgressEventTrigger.Get())
                trigger->triggers.clear();
        break;
    }
    case S::Complete: engine::LogInfo("退出完成状态!"); break;
    }
}

// A host item saved under a temporary id now has the back end's id.
void GISBuildingStatuePresent::OnSaveBuildingsData(int, QMsg* msg)
{
    for (const auto& [from, to] : SavedIdRenames(msg)) {
        if (m_BuildStatueInfoDic.contains(to))
            continue;
        // Re-keying the extracted node keeps the same shared objects, so a running tween and the
        // machine carry on under the new id. The record and the display are moved independently,
        // as either can exist without the other.
        if (auto statue = m_BuildStatueInfoDic.extract(from)) {
            statue.key() = to;
            statue.mapped()->BuildingID = to;
            m_BuildStatueInfoDic.insert(std::move(statue));
        }
        if (auto display = m_BuildStatueComponetDic.extract(from)) {
            display.key() = to;
            GISBuildComponentData& d = *display.mapped();
            // BuildingStepCallback finds the display by the id it is given; with the old one,
            // jumps after the rename would find nothing.
            if (d.BuildingXFSM)
                d.BuildingXFSM->SetBuildID(to);
            if (engine::Node* bar = BarOf(d))
                bar->SetName(std::to_string(to));
            AddBtnListener(d, to);
            m_BuildStatueComponetDic.insert(std::move(display));
        }
    }
}
