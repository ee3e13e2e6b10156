/*
 * Builds the state machine of one building by registering an object for each construction state
 * and the moves between them. The map holds the same objects that are handed to the base class, so
 * GetBuildingStateObject reaches the registered one.
 */
#include "XFSMBIMBuild.h"

#include "StateBIMBuildComplete.h"
#include "StateBIMBuildIdle.h"

#include "engine/Log.h"

XFSMBIMBuild::XFSMBIMBuild(OnStateChanged onStateChanged)
    : XFSM(std::move(onStateChanged))
{
    using S = XFSMStateBIMBuild;
    XFSMSSubStateDic[S::Idle] = std::make_shared<StateBIMBuildIdle>();
    XFSMSSubStateDic[S::Building] = std::make_shared<StateBIMBuildBuilding>();
    XFSMSSubStateDic[S::Complete] = std::make_shared<StateBIMBuildComplete>();
    for (const auto& [state, object] : XFSMSSubStateDic)
        AddState(object);
    // Nine pairs cover all 3 x 3 combinations, including staying in the same state.
    const S moves[][2] = { { S::Idle, S::Idle }, { S::Idle, S::Complete }, { S::Idle, S::Building },
        { S::Building, S::Building }, { S::Building, S::Complete }, { S::Building, S::Idle }, { S::Complete, S::Idle },
        { S::Complete, S::Building }, { S::Complete, S::Complete } };
    for (const auto& move : moves)
        AddTransition(move[0], move[1]);
    mCurState = S::Idle;
}

StateBIMBuildBuilding* XFSMBIMBuild::GetBuildingStateObject() const
{
    auto it = XFSMSSubStateDic.find(XFSMStateBIMBuild::Building);
    if (it == XFSMSSubStateDic.end()) {
        engine::LogInfo("GetStateObject Can not get the state XFSM Object");
        return nullptr;
    }
    // The cast gives null when an object of another class is stored under Building, so callers
    // must check the result.
    auto* building = dynamic_cast<StateBIMBuildBuilding*>(it->second.get());
    if (!building)
        engine::LogInfo("GetStateObject  get the state StateBIMBuildBuilding Object");
    return building;
}
