#pragma once
// The bridge scene's display-mode machine: Idle, Progress, Material, Check and Timeline. Entering
// and leaving a mode send its show event (a boxed 1 or 0; Check sends 12013 / 12014 with the
// request's data), which the presents follow.

#include "app/XFSMStateData.h"

#include "framework/QBody.h"
#include "framework/QEventID.h"

#include <functional>
#include <string_view>

std::string_view ToString(XFSMStateBIMBridge state);

#include "framework/XFSM.h"

class XFSMBIMBridge : public XFSM<XFSMStateBIMBridge> {
public:
    // How a state sends its events (through the owning manager).
    using Send = std::function<void(QEventID, QBody)>;
    explicit XFSMBIMBridge(Send send);
};
