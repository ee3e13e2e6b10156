/*
 * Holds one reply until both signals of an opening are in. Begin stores the command and its data,
 * and each signal sets its flag and calls TrySend, which sends on the second. Sending, Fail and
 * Reset leave the object idle, and signals are then ignored until the next Begin.
 */
#include "SceneOpeningReply.h"

#include "app/APICommandData.h"

#include "framework/QNodalBehaviour.h"

#include "engine/Log.h"

void SceneOpeningReply::Begin(APICommand command, QBody data, ClosePanel closePanel)
{
    m_bPending = true;
    m_bPanelClosed = false;
    m_bModelLoaded = false;
    m_Command = command;
    m_Data = std::move(data);
    m_ClosePanel = std::move(closePanel);
}

void SceneOpeningReply::OnPanelClosed(QNodalBehaviour& sender)
{
    if (!m_bPending)
        return;
    m_bPanelClosed = true;
    TrySend(sender);
}

void SceneOpeningReply::OnModelLoaded(QNodalBehaviour& sender)
{
    if (!m_bPending)
        return;
    m_bModelLoaded = true;
    TrySend(sender);
}

void SceneOpeningReply::Fail(QNodalBehaviour& sender, const std::string& text)
{
    engine::LogError(text);
    if (!m_bPending)
        return;
    // Dropped first: closing the panel runs its finish action, which must not reply.
    ClosePanel close = std::move(m_ClosePanel);
    Reset();
    if (close)
        close();
    Send(sender, APICommand::ShowMessageBox, QBody(text));
}

void SceneOpeningReply::Reset()
{
    m_bPending = false;
    m_bPanelClosed = false;
    m_bModelLoaded = false;
    m_Data.Reset();
    m_ClosePanel = nullptr;
}

void SceneOpeningReply::Send(QNodalBehaviour& sender, APICommand command, QBody data)
{
    sender.SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(command, std::move(data))));
}

void SceneOpeningReply::TrySend(QNodalBehaviour& sender)
{
    if (!m_bPanelClosed || !m_bModelLoaded)
        return;
    APICommand command = m_Command;
    QBody data = std::move(m_Data);
    // The data is moved out before Reset clears it. Resetting before the send means that a handler
    // which calls Begin during the event keeps its new opening.
    Reset();
    Send(sender, command, std::move(data));
}
