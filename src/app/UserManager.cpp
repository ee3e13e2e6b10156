/*
 * Stores the user record from the event and answers rights checks from its authority digits. The
 * first valid record completes the one internal condition added here and reports the set-up; later
 * ones only replace the stored data.
 */
#include "UserManager.h"

#include "APICommandData.h"
#include "InternalConditionType.h"

#include "framework/UIMgr.h"

void UserManager::InitRegisterEvents()
{
    RegisterEvent<&UserManager::SetUserData>(QEventID::SetUserData);
}

void UserManager::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::SET_USER_DATA, true);
}

void UserManager::SetUserData(int, QMsg* msg)
{
    std::optional<UserData> data = UserData::FromBody(msg);
    if (!data) {
        OnInternalConditionFinished(InternalConditionType::SET_USER_DATA, false);
        return;
    }
    m_UserData = std::move(*data);
    m_Authority = m_UserData.authority;
    // The new record is already stored at this point, so an update after set-up takes effect
    // without a second report.
    if (CheckInternalConditions())
        return;
    OnInternalConditionFinished(InternalConditionType::SET_USER_DATA, true);
    ReportInitFinished(true, -1);
}

bool UserManager::CheckRight(UserRights rights, const std::string& data)
{
    // Bits count from the right end: in "1010" the digits stand for GIS, Tunnel, Bridge, Beam.
    int bit = kUserRightsCount - 1 - int(rights);
    bool binary = !m_Authority.empty() && m_Authority.find_first_not_of("01") == std::string::npos;
    bool granted = false;
    // With "1010", Bridge (2) gives bit 1 and index 4 - 1 - 1 = 2, a '1', so it is granted. With
    // "10", GIS needs bit 3, which is past the text, and is refused.
    if (binary && bit >= 0 && size_t(bit) < m_Authority.size())
        granted = m_Authority[m_Authority.size() - 1 - size_t(bit)] == '1';
    if (granted)
        return true;
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::ShowMessageBox, QBody(data))));
    return false;
}

void UserManager::SetUIMatcher(std::vector<std::string> arrayMatchers)
{
    UIMgr::SetArrayMatchers(std::move(arrayMatchers));
}
