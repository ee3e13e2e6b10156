#pragma once
// Base of the tunnel scenes' views: the opening they share. An opening shows the loading panel,
// asks for the view configuration and, once the scene is in, loads the prepared model; the host
// reply goes out once the loading panel has closed and the model is in. A failed view
// configuration, scene or model closes the panel and tells the host instead (10001).

#include "TunnelRecords.h"

#include "app/APICommand.h"

#include "framework/QViewBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>

struct UI_LoadingData;

class TunnelSceneView : public QViewBehaviour {
public:
    bool IsModelLoading() const { return bool(m_ModelLoad); }
    bool IsOpening() const { return m_bReplyPending; }

protected:
    // The reply sent once the opening is done: the command with "<unit>#@<sub-unit>".
    virtual APICommand OpenedReply() const = 0;
    // The loading panel of the opening (UI_Loading unless the scene has its own).
    virtual const std::string& LoadingPanelName() const;
    // Opens the loading panel with the time and the finish action already set.
    virtual void OpenLoadingPanel(const std::shared_ptr<UI_LoadingData>& data);

    void BeginOpening(std::shared_ptr<BIMTunnelBaseConfig> config);
    // True for the view configuration this opening waits for.
    bool AwaitsViewConfig(const QMsg* msg) const;
    // The view configuration did not come: logged, the condition fails, the opening ends.
    void FailViewConfig();
    // The scene is in; false when it is not this opening's scene.
    bool SceneRequested() const { return m_bSceneRequested; }
    void SetSceneRequested() { m_bSceneRequested = true; }
    // Loads the prepared model of the opening; its load finishes "MODEL_LOAD_SUCCESS".
    void LoadModel(const std::string& name);
    // Ends the opening with a message to the host: the panel closes, no reply follows.
    void FailOpening(const std::string& text, bool tellHost = true);
    // Drops the opening: its reply, its late loads.
    void EndOpening();

private:
    void OnLoadingPanelClosed(std::uint32_t opening);
    void TryReply();

    std::shared_ptr<BIMTunnelBaseConfig> m_OpeningConfig;
    LoadingRequest m_ModelLoad;
    // The opening in progress: its number (a reset starts a new one), whether the host still
    // waits for its reply, and what that reply waits for.
    std::uint32_t m_Opening = 0;
    bool m_bReplyPending = false;
    bool m_bPanelClosed = false;
    bool m_bModelLoaded = false;
    bool m_bSceneRequested = false;
};
