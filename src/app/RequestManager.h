#pragma once
// Turns the host's user data into the HTTP client's common headers and keeps the back-end
// operation table: for every PostUrl member its address and result record type (manager id
// 13000). Addresses are formed from the server address the client holds when they are asked for.

#include "PostUrl.h"
#include "UserData.h"

#include "framework/QMgrBehaviour.h"

#include <map>
#include <optional>
#include <string>

namespace engine {
struct ClassInfo;
}

class RequestManager : public QMgrBehaviour {
public:
    static constexpr const char* HEADER_USER_ID = "userid";
    static constexpr const char* HEADER_PLATFORM = "platform";
    static constexpr const char* HEADER_DEVICE = "dev";

    // The running request manager, or none.
    static RequestManager* Instance();
    void OnSingletonInit() { }

    int ManagerId() const override { return 13000; }

    // The operation's address; none (logged "未注册该地址：<name>") for an unbound member.
    std::optional<std::string> GetUrl(PostUrl postUrl);
    void BindAllProtocals();
    void BindProtocal(PostUrl postUrlType, const engine::ClassInfo* type);
    bool IsBound(PostUrl postUrl) const { return m_PostUrlDict.count(postUrl) > 0; }
    const UserData& CurrentUserData() const { return m_UserData; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }

private:
    void SetUserData(int eventId, QMsg* msg);
    std::string FormUrl(PostUrl postUrl);

    std::map<PostUrl, std::string> m_PostUrlDict;
    std::map<PostUrl, const engine::ClassInfo*> m_PostUrlType;
    UserData m_UserData;
    std::string m_StringBuilder;
};
