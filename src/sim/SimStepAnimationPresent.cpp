/*
 * Turns a progress text from the host into a timed sequence of events. A play request parses the
 * text, ends the run before it, assigns each timeline entry a position and starts the
 * StepAnimation routine, which gets its steps from BuildSteps and then sends, replies and waits
 * once per step. OnDisabled is the common way out, for a stop, a new play and the natural end. It
 * raises m_Play, the counter by which a routine sees that its run is over.
 */
#include "SimStepAnimationPresent.h"

#include "SimConfig.h"
#include "UI_SimTunnelProgressDate3D.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Log.h"
#include "engine/Node.h"

using IC = InternalConditionType;

void SimStepAnimationPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    for (const char* name :
        { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED, IC::SIM_TEMPLATE_PATH_LOADED })
        AddInternalCondition(name, true);
    RegisterEvent<&SimStepAnimationPresent::APISimPlayStepAnimation>(QEventID::APISimPlayStepAnimation);
    RegisterEvent<&SimStepAnimationPresent::APISimStopStepAnimation>(QEventID::APISimStopStepAnimation);
    if (onInitFinished)
        onInitFinished({});
}

void SimStepAnimationPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* condition = conditions.get(std::string(IC::BIM_CONFIG_LOADED));
    // Without a configuration the default of 2 seconds stays.
    if (const SimConfig* config = condition ? condition->data.As<SimConfig>() : nullptr)
        m_StepAnimationIntervalTime = config->stepAnimationIntervalTime;
    bInit(true);
}

void SimStepAnimationPresent::SendReply(int command, std::string text)
{
    SendEvent(QEventID::SendCommand,
        QBody(APICommandData::Allocate(APICommand(command), text.empty() ? QBody() : QBody(std::move(text)))));
}

void SimStepAnimationPresent::APISimPlayStepAnimation(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (!text || text->empty())
        return;
    std::optional<std::string> head;
    std::shared_ptr<SimTunnelProgressGroup> group = SimTunnelProgressGroup::ReadHost(*text, head);
    // Text that cannot be read returns here, before the running animation is touched.
    if (!group)
        return;
    if (head)
        SendEvent(QEventID::SimMoveCameraToPathHead, QBody(*head));
    m_Data = group;
    // The stop must come before the loop and the event below, because it empties the list that the
    // loop fills and switches the date panels off.
    OnDisabled();
    SendEvent(QEventID::SimSetTunnelDatePanel3DEnabled, QBody(1));
    for (const SimTunnelProgressData& data : group->listSimTunnelProgressData) {
        // The reference reaches the object that the group shares, so the positions written here
        // are the ones BuildSteps reads later.
        QuerySimTunnelSubProgressData& sub = *data.progressData;
        const size_t n = sub.timeline_details.size();
        if (n == 0)
            continue;
        const float length = sub.sub_unit_pile_end - sub.sub_unit_pile_start;
        // A sub-unit from 100 to 400 with 4 entries gets a spacing of 100 and the positions 100,
        // 200, 300 and 400. A single entry sits at the start; dividing by n - 1 = 0 would make its
        // position NaN.
        const float d = n == 1 ? length : length / float(n - 1);
        for (size_t i = 0; i < n; ++i)
            sub.timeline_details[i].process_pile = sub.sub_unit_pile_start + float(i) * d;
        m_ListSimStepAnimationPresentData.push_back({ sub.sub_unit_tag, {}, {}, data });
    }
    m_StepRoutine = StartRoutine(StepAnimation(group, m_Play));
}

std::vector<std::shared_ptr<SimTunnelProgressGroup>> SimStepAnimationPresent::BuildSteps(
    const SimTunnelProgressGroup& group)
{
    // Both vectors run in parallel, and times are not sorted. If A has the times 5 and 2 and B has
    // 2 and 7, the steps are 5 with A, 2 with A and B, and 7 with B.
    std::vector<int> times;
    std::vector<std::shared_ptr<SimTunnelProgressGroup>> steps;
    for (const SimTunnelProgressData& record : group.listSimTunnelProgressData) {
        if (!record.progressData)
            continue;
        const QuerySimTunnelSubProgressData& sub = *record.progressData;
        for (const SimTimelineData& entry : sub.timeline_details) {
            size_t step = 0;
            while (step < times.size() && times[step] != entry.time)
                ++step;
            if (step == times.size()) {
                times.push_back(entry.time);
                steps.push_back(std::make_shared<SimTunnelProgressGroup>());
            }
            std::vector<SimTunnelProgressData>& list = steps[step]->listSimTunnelProgressData;
            SimTunnelProgressData* found = nullptr;
            for (SimTunnelProgressData& shown : list)
                if (shown.unit_project_tag == record.unit_project_tag
                    && shown.progressData->sub_unit_tag == sub.sub_unit_tag) {
                    found = &shown;
                    break;
                }
            // A sub-unit appears once per step, so a second entry with the same time overwrites
            // the position and content of the first.
            if (found) {
                engine::LogInfo("SimTunnelProgressData is exists! " + sub.sub_unit_tag);
                found->progressData->process_pile = entry.process_pile;
                found->progressData->content = entry.content;
                continue;
            }
            SimTunnelProgressData shown;
            shown.unit_project_tag = record.unit_project_tag;
            shown.unit_pile_start = record.unit_pile_start;
            shown.unit_pile_end = record.unit_pile_end;
            // Each step needs its own object, since the same sub-unit has another position in
            // every step; a shared one would show the last position throughout.
            auto face = std::make_shared<QuerySimTunnelSubProgressData>();
            face->sub_unit_id = sub.sub_unit_id;
            face->sub_unit_tag = sub.sub_unit_tag;
            face->sub_unit_pile_start = sub.sub_unit_pile_start;
            face->sub_unit_pile_end = sub.sub_unit_pile_end;
            face->process_pile = entry.process_pile;
            face->content = entry.content;
            shown.progressData = std::move(face);
            list.push_back(std::move(shown));
        }
    }
    return steps;
}

engine::Routine SimStepAnimationPresent::StepAnimation(std::shared_ptr<SimTunnelProgressGroup> group, unsigned play)
{
    const std::vector<std::shared_ptr<SimTunnelProgressGroup>> steps = BuildSteps(*group);
    for (size_t k = 0; k < steps.size(); ++k) {
        SendEvent(QEventID::OnSimTunnelProgressLoaded, QBody(steps[k]));
        // A handler of the event may have stopped or restarted the animation, and then this run
        // must not reply or wait any more.
        if (play != m_Play)
            co_return;
        SendReply(int(APICommand::APISimNextStepAnimation), std::to_string(k));
        if (play != m_Play)
            co_return;
        // A wait of no time still ends the frame: each step is shown for one frame at least.
        if (m_StepAnimationIntervalTime > 0.0f)
            co_await engine::WaitSeconds { double(m_StepAnimationIntervalTime) };
        else
            co_await engine::NextFrame {};
    }
    // The display is cleared before the host hears of the end.
    OnDisabled();
    SendReply(int(APICommand::APISimStopStepAnimation), {});
}

void SimStepAnimationPresent::OnDisabled()
{
    // The counter goes up before any event is sent, so a routine that continues afterwards finds
    // its number outdated.
    ++m_Play;
    if (!m_StepRoutine.IsDone())
        StopRoutine(m_StepRoutine);
    m_StepRoutine = {};
    for (SimStepAnimationPresentData& entry : m_ListSimStepAnimationPresentData) {
        if (!entry.coroutine.IsDone())
            StopRoutine(entry.coroutine);
        if (UI_SimTunnelProgressDate3D* panel = entry.panel.Get())
            panel->Dispose();
    }
    m_ListSimStepAnimationPresentData.clear();
    SendEvent(QEventID::ResetGisTunnelProgress);
    SendEvent(QEventID::SimSetTunnelDatePanel3DEnabled, QBody(0));
    m_FinishedCount = 0;
}

void SimStepAnimationPresent::APISimStopStepAnimation(int, QMsg*) { OnDisabled(); }
