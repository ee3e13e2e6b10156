/*
 * Passes registrations to a pooled event table and sends each event as a pooled message, which
 * goes back to its pool once the handlers have run.
 */
#include "QMsgCenter.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <string>

QMsgCenter::QMsgCenter() : mEventSystem(SafeObjectPool<QEventSystem>::Instance()->Allocate()) {}

void QMsgCenter::Awake() { GetNode()->MarkDontDestroyOnLoad(); }

bool QMsgCenter::RegisterEventInt(int id, const OnEvent& handler, std::string_view idName)
{
    return mEventSystem->RegisterNamed(id, handler, idName);
}

void QMsgCenter::UnRegisterEventInt(int id, const OnEvent& handler) { mEventSystem->UnRegister(id, handler); }

// Formatted once per id (up to a bound), not on every send.
const std::string& QMsgCenter::SendFailedText(int id)
{
    auto it = m_SendFailedTexts.find(id);
    if (it != m_SendFailedTexts.end())
        return it->second;
    std::string text = "Send event " + std::to_string(id) + " failed!";
    // Past the bound the text goes into one scratch string, so that reference holds only until the
    // next such call.
    if (m_SendFailedTexts.size() >= kMaxSendFailedTexts) {
        m_SendFailedScratch = std::move(text);
        return m_SendFailedScratch;
    }
    return m_SendFailedTexts.emplace(id, std::move(text)).first->second;
}

void QMsgCenter::SendEventInt(int id, QBody&& body, int managerID)
{
    // Every send takes its own message, so a handler that sends again does not overwrite the one
    // being dispatched.
    std::shared_ptr<QMsg> msg = QMsg::Allocate(id, std::move(body), managerID);
    if (!mEventSystem->Send(msg->EventID, msg.get()))
        engine::LogWarning(SendFailedText(id));
    msg->Processed = true;
    if (msg->ReuseAble)
        QMsg::Recycle2Cache(std::move(msg));
}
