#pragma once
// The host's user record (the JSON text of command 3) and the rights its authority bits grant.

#include "framework/JsonRecord.h"

#include <optional>
#include <string>

class QMsg;

enum class UserRights : int { GIS = 0, Tunnel = 1, Bridge = 2, Beam = 3 };
inline constexpr int kUserRightsCount = 4;

struct UserData {
    std::string userid;
    int platform = 0;
    int organ_id = 0;
    int organ_node = 0;
    std::string config_gis;
    int account_id = 0;
    std::string authority;

    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("userid", &UserData::userid), JsonField("platform", &UserData::platform),
            JsonField("organ_id", &UserData::organ_id), JsonField("organ_node", &UserData::organ_node),
            JsonField("config_gis", &UserData::config_gis), JsonField("account_id", &UserData::account_id),
            JsonField("authority", &UserData::authority) };
    }

    // The record of an event-6000 body; none for a body that is not text or a text that is not a
    // JSON object (the null test logs "UserData is null!").
    static std::optional<UserData> FromBody(const QMsg* msg);
};
