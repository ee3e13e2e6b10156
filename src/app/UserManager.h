#pragma once
// Keeps the host's user record and its rights bits (manager id 6000). It reports its set-up to
// every waiting manager once the first valid user data (event 6000) has arrived.

#include "UserData.h"

#include "framework/QMgrBehaviour.h"

#include <string>
#include <vector>

class UserManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 6000; }

    const std::string& Authority() const { return m_Authority; }
    const UserData& CurrentUserData() const { return m_UserData; }
    // Whether the rights bit is set; otherwise the host is shown data (reply 10001) and false.
    // Rights text that is not binary grants nothing.
    bool CheckRight(UserRights rights, const std::string& data);
    void SetUIMatcher(std::vector<std::string> arrayMatchers);

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }

private:
    void SetUserData(int eventId, QMsg* msg);

    std::string m_Authority;
    UserData m_UserData;
};
