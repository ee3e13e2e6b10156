#include "QMsg.h"

std::shared_ptr<QMsg> QMsg::Allocate(int eventId, QBody body, int managerID)
{
    std::shared_ptr<QMsg> msg = SafeObjectPool<QMsg>::Instance()->Allocate();
    msg->EventID = eventId;
    msg->Body = std::move(body);
    msg->ManagerID = managerID;
    msg->ReuseAble = true;
    return msg;
}

void QMsg::OnRecycled()
{
    Processed = false;
    Body.Reset();
}

bool QMsg::Recycle2Cache(std::shared_ptr<QMsg> msg) { return SafeObjectPool<QMsg>::Instance()->Recycle(std::move(msg)); }
