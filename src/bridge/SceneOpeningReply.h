#pragma once
// The host's reply to a scene opening (2000 bridge, 4000 beam yard, 7000 structure). It goes out
// once both the loading panel has closed and the model has loaded, whichever comes last. A failure
// on the way (no view configuration, a model that did not load) logs its text, closes the panel
// and replies 10001 with that text instead; a reset drops the reply. Each Begin starts a new
// opening and forgets the earlier one.

#include "app/APICommand.h"

#include "framework/QBody.h"

#include <functional>
#include <string>

class QNodalBehaviour;

class SceneOpeningReply {
public:
    using ClosePanel = std::function<void()>;

    // The reply command and its argument; closePanel hides the opening's loading panel.
    void Begin(APICommand command, QBody data, ClosePanel closePanel);
    void OnPanelClosed(QNodalBehaviour& sender);
    void OnModelLoaded(QNodalBehaviour& sender);
    // Logs the text as an error, closes the panel and replies 10001 with the text; nothing when
    // no opening is pending.
    void Fail(QNodalBehaviour& sender, const std::string& text);
    // Drops the pending reply without sending anything.
    void Reset();

    bool Pending() const { return m_bPending; }
    bool PanelClosed() const { return m_bPanelClosed; }
    bool ModelLoaded() const { return m_bModelLoaded; }

    // Sends a reply through event 5000.
    static void Send(QNodalBehaviour& sender, APICommand command, QBody data);

private:
    void TrySend(QNodalBehaviour& sender);

    bool m_bPending = false;
    bool m_bPanelClosed = false;
    bool m_bModelLoaded = false;
    APICommand m_Command {};
    QBody m_Data;
    ClosePanel m_ClosePanel;
};
