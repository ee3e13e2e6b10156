#include "XHttpResponse.h"

#include <cstdint>

namespace Trellis::Runtime {

std::string ToString(XHttpResponseState state)
{
    switch (state) {
    case XHttpResponseState::STATE_SUCCESS:
        return "STATE_SUCCESS";
    case XHttpResponseState::STATE_INTERNAL:
        return "STATE_INTERNAL";
    case XHttpResponseState::STATE_BAD_REQUEST:
        return "STATE_BAD_REQUEST";
    case XHttpResponseState::STATE_ACCESS_DB:
        return "STATE_ACCESS_DB";
    case XHttpResponseState::STATE_FORBIDDEN:
        return "STATE_FORBIDDEN";
    }
    return std::to_string(static_cast<int>(state));
}

bool XHttpResponse::Parse(std::string_view text, XHttpResponse& out)
{
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return false;
    XHttpResponse parsed;
    auto state = j.find("state");
    if (state == j.end() || !state->is_number_integer())
        return false;
    int64_t value = state->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    parsed.state = static_cast<XHttpResponseState>(int(value));
    if (auto it = j.find("message"); it != j.end() && it->is_string())
        parsed.message = it->get<std::string>();
    if (auto it = j.find("ext"); it != j.end() && !it->is_null())
        parsed.ext = QBody(std::make_shared<nlohmann::json>(std::move(*it)));
    out = std::move(parsed);
    return true;
}

void XHttpResponse::Dispose()
{
    message.clear();
    ext.Reset();
}

void RegisterHttpClasses()
{
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<XHttpResponseData>("XHttpResponseData");
    registry.Register<XHttpResponseDataSplit, XHttpResponseData>("XHttpResponseDataSplit");
}

} // namespace Trellis::Runtime
