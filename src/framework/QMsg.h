#pragma once
// The pooled event message. Handlers read it during their call only: it goes back to its pool
// right after the dispatch, which clears Body.

#include "QBody.h"
#include "SafeObjectPool.h"

#include <memory>

class QMsg : public IPoolable {
public:
    int EventID = 0;
    bool Processed = false;
    bool ReuseAble = false;
    QBody Body;
    int ManagerID = 0;

    static std::shared_ptr<QMsg> Allocate(int eventId, QBody body, int managerID)
    {
        std::shared_ptr<QMsg> msg = SafeObjectPool<QMsg>::Instance()->Allocate();
        msg->EventID = eventId;
        msg->Body = std::move(body);
        msg->ManagerID = managerID;
        msg->ReuseAble = true;
        return msg;
    }
    void OnRecycled() override;
    // Gives this message back to its pool (the caller's reference is handed over).
    static bool Recycle2Cache(std::shared_ptr<QMsg> msg) { return SafeObjectPool<QMsg>::Instance()->Recycle(std::move(msg)); }
};
