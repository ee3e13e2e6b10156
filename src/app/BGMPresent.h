#pragma once
// Plays the host's background music (host commands 1400 to 1404, events 9092 to 9096) through
// the external audio manager: loads the track by address (reply 1400 with 1 or 0), and while
// switched on keeps one looping sound of it that can be sought, paused and muted.

#include "framework/QViewModulePresentEnabledBase.h"

#include <string>

class BGMPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override {}
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { bInit(true); }
    void OnEnabled() override;
    void OnDisabled() override { Clear(); }
    void OnClosed() override { Reset(); }

    const std::string& URL() const { return m_URL; }
    int SoundId() const { return m_ID; }

private:
    void OnSetBGM(int eventId, QMsg* msg);
    void OnSetBGMEnabled(int eventId, QMsg* msg);
    void OnSetBGMProgress(int eventId, QMsg* msg);
    void OnSetBGMMute(int eventId, QMsg* msg);
    void OnPauseBGM(int eventId, QMsg* msg);
    bool RequireEnabled();
    void Clear();
    void Reset();

    std::string m_URL;
    int m_ID = -1;
};
