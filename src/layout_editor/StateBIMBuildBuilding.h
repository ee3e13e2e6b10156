#pragma once
// A placed building under construction: JumpToStep hands a step to the step callback, which shows
// it on the bar and the animator.

#include "XFSMStateBIMBuild.h"

#include "framework/XFSMStateBasePlus.h"

#include <string>

class StateBIMBuildBuilding : public XFSMStateBasePlus<XFSMStateBIMBuild> {
public:
    StateBIMBuildBuilding()
        : XFSMStateBasePlus(XFSMStateBIMBuild::Building)
    {
    }

    // The callback always carries Building, whatever state the machine is in.
    void JumpToStep(int index, int stepCount, const std::string& stepName, int animationIndex)
    {
        if (StepCallback) {
            JumpStepCallback callback = StepCallback; // may be cleared inside
            callback(index, animationIndex, stepCount, m_AnimationCount, m_BuildID, stepName, State());
        }
        if (animationIndex != -1)
            m_AnimationIndex = animationIndex;
        m_StepIndex = index;
    }
};
