#pragma once
// The beam yard's view: opens the loading panel, builds the modules its view configuration
// names, loads the yard scene and model and asks for the yard's two static files. The host gets
// reply 4000 once the loading panel has closed and the model has loaded; a failed view
// configuration or model closes the panel and sends reply 10001 with the logged text instead.

#include "BIMBeamConfig.h"
#include "SceneOpeningReply.h"

#include "framework/QViewBehaviour.h"

#include <memory>
#include <string>

class BIMBeamView : public QViewBehaviour {
public:
    int ManagerId() const override { return 12000; }
    const std::shared_ptr<BIMBeamConfig>& Config() const { return m_Config; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;

private:
    void Initialize(int, QMsg* msg);
    void OnReceivedViewConfig(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void LoadModel();
    void ChangeBeamLocation(int, QMsg* msg);
    void OnQueryWisdomBeamPieceInfoLoaded(int, QMsg* msg);
    void OnQueryWisdomBeamBeamFieldSummaryLoaded(int, QMsg* msg);
    void Dispose(int, QMsg* msg);

    std::shared_ptr<BIMBeamConfig> m_Config;
    SceneOpeningReply m_Reply;
    // Counts openings, so a panel of an earlier one finishing late is not taken for this one's.
    int m_Opening = 0;
};
