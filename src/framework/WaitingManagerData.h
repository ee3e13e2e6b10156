#pragma once
// The manager handshake record sent with event 4004: who finished its set-up, for whom (-1: every
// listener) and whether it succeeded. The sender gives it back after its send returns.

#include "SafeObjectPool.h"

#include <memory>

class WaitingManagerData : public IPoolable {
public:
    int senderMgrID = 0;
    int receiverMgrID = -1;
    bool bSuccess = false;

    static std::shared_ptr<WaitingManagerData> Allocate(int senderMgrID, bool bSuccess, int receiverMgrID)
    {
        auto data = SafeObjectPool<WaitingManagerData>::Instance()->Allocate();
        data->senderMgrID = senderMgrID;
        data->bSuccess = bSuccess;
        data->receiverMgrID = receiverMgrID;
        return data;
    }
    static bool Recycle2Cache(const std::shared_ptr<WaitingManagerData>& data)
    {
        return SafeObjectPool<WaitingManagerData>::Instance()->Recycle(data);
    }
    // Keeps the values: a returned record reads the same until it is allocated again.
    void OnRecycled() override {}
};
