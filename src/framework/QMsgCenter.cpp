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

void QMsgCenter::SendEventInt(int id, QBody body, int managerID)
{
    std::shared_ptr<QMsg> msg = QMsg::Allocate(id, std::move(body), managerID);
    if (!mEventSystem->Send(msg->EventID, msg.get()))
        engine::LogWarning("Send event " + std::to_string(id) + " failed!");
    msg->Processed = true;
    if (msg->ReuseAble)
        QMsg::Recycle2Cache(std::move(msg));
}
