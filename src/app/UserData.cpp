/*
 * Reads a user record from a message's JSON text; a missing message, another body type or unusable
 * text gives an empty optional.
 */
#include "UserData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

std::optional<UserData> UserData::FromBody(const QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    std::optional<UserData> data;
    if (text) {
        // Passing false makes bad JSON a discarded value instead of an exception, and is_object()
        // then rejects it.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        UserData record;
        if (j.is_object() && ReadJsonRecord(j, record))
            data = std::move(record);
    }
    if (!data)
        ClassExtention::IsNull<UserData>(nullptr);
    return data;
}
