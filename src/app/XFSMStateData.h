#pragma once
// Pooled requests to change a state machine: the application's (event 4001) and the view state
// machines of the bridge (10001), structure (17001) and simulation (19001) scenes. The receiver
// gives the record back after the change; returning does not clear the fields.

#include "PooledRecord.h"
#include "XFSMState.h"

#include "framework/QBody.h"

#include <memory>

enum class XFSMStateBIMBridge : int { Idle = 0, Progress = 1, Timeline = 2, Material = 3, Check = 4 };
enum class XFSMStateBIMStructure : int { Idle = 0, Progress = 1, Timeline = 2 };
enum class XFSMStateSim : int { Idle = 0, Roaming = 1, AddPath = 2, EditPath = 3, AddBuilding = 4 };

template <class TRecord, class TState>
class XFSMStateDataOf : public PooledRecord<TRecord> {
public:
    TState state {};
    QBody data;

    static std::shared_ptr<TRecord> Allocate(TState state, QBody data)
    {
        auto record = PooledRecord<TRecord>::Take();
        record->state = state;
        record->data = std::move(data);
        return record;
    }
};

class XFSMStateData : public XFSMStateDataOf<XFSMStateData, XFSMState> {};
class XFSMStateDataBIMBridge : public XFSMStateDataOf<XFSMStateDataBIMBridge, XFSMStateBIMBridge> {};
class XFSMStateDataBIMStructure : public XFSMStateDataOf<XFSMStateDataBIMStructure, XFSMStateBIMStructure> {};
class XFSMStateDataSim : public XFSMStateDataOf<XFSMStateDataSim, XFSMStateSim> {};
