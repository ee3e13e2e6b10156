/*
 * Drives a building's animator from a clock that is polled on each stay call. Entry stores the
 * start time and step count, stay calls advance one step per elapsed interval, and after the last
 * step the state asks the root to change to Idle. That change runs this state's exit, which sets
 * -1 and sends the record.
 */
#include "StateSimTempBuildingAnim.h"

#include "UI_SimBuildingPlacement3D.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/QEventID.h"

#include "engine/Node.h"
#include "engine/World.h"

void StateSimTempBuildingBase::ShowMenu(XFSMStateSimTempBuilding mode) const
{
    engine::Node* panel = m_Data ? m_Data->panel.Get() : nullptr;
    if (auto* menu = panel ? panel->GetComponent<UI_SimBuildingPlacement3D>() : nullptr)
        menu->ShowMenu(int(mode));
}

StateSimTempBuildingAnim::StateSimTempBuildingAnim(std::shared_ptr<QuerySimBuildingData> data)
    : StateSimTempBuildingBase(XFSMStateSimTempBuilding::Anim, std::move(data))
{
    if (engine::Node* model = m_Data ? m_Data->model.Get() : nullptr)
        m_Animator = model->GetComponent<engine::StateAnimator>();
}

float StateSimTempBuildingAnim::Now() const
{
    engine::World* world = engine::World::Current();
    return world ? float(world->Time().Time()) : 0.0f;
}

void StateSimTempBuildingAnim::SetState(int value) const
{
    if (engine::StateAnimator* animator = m_Animator.Get())
        animator->SetInteger(ANIMATOR_EVENT_BUILDING_STATE, value);
}

void StateSimTempBuildingAnim::OnEnterState(const QBody& param)
{
    // A parameter that isn't an int counts as 0 steps, so Idle is asked for after one interval.
    const int* count = param.As<int>();
    m_StartTime = Now();
    m_MaxStepCount = count ? *count : 0;
    m_CurrentStep = 1;
    SetState(0);
    ShowMenu(XFSMStateSimTempBuilding::Anim);
}

void StateSimTempBuildingAnim::OnStayState(const QBody&)
{
    if (Now() - m_StartTime < m_Interval)
        return;
    // With a count of 3 the animator gets 0 on entry, 1 at 5 s and 2 at 10 s; at 15 s the step is
    // 3 and Idle is requested.
    if (m_CurrentStep >= m_MaxStepCount) {
        Keystone* keystone = Keystone::Instance();
        if (ClassExtention::IsNull<Keystone>(keystone))
            return;
        // The change runs inside this send: the exit has set -1 and replied, so no value follows.
        keystone->SendEvent(QEventID::ChangeFSMStateSimTempBuilding,
            QBody(XFSMStateDataSimTempBuilding::Allocate(XFSMStateSimTempBuilding::Idle, QBody(m_Data))));
        return;
    }
    SetState(m_CurrentStep);
    ++m_CurrentStep;
    // Adding the interval, not reading the clock again, keeps late frames from shifting later
    // steps. After a 12 s stall, two successive calls each advance one step.
    m_StartTime += m_Interval;
}

void StateSimTempBuildingAnim::StopAnimation()
{
    SetState(-1);
    if (!m_Data)
        return;
    Keystone* keystone = Keystone::Instance();
    if (ClassExtention::IsNull<Keystone>(keystone))
        return;
    keystone->SendEvent(QEventID::SendCommand,
        QBody(APICommandData::Allocate(
            APICommand::APISimStopBuildingAnimation, QBody(CommandText::Dump(WriteJsonRecord(*m_Data))))));
}
