/*
 * Converts one scene to document text and back; text that cannot be parsed comes back as null, not
 * as an exception.
 */
#include "QuerySimStructureResponse.h"

#include "app/CommandText.h"

#include "engine/Log.h"

std::string QuerySimStructureResponse::Write(const std::shared_ptr<QuerySimStructureResult>& scene)
{
    QuerySimStructureResponse document;
    document.result.push_back(scene);
    return CommandText::Dump(document.WriteJson());
}

std::shared_ptr<QuerySimStructureResponse> QuerySimStructureResponse::Read(const std::string& text)
{
    // With exceptions off, a syntax error gives a discarded value, which must be tested before
    // ReadJson sees it.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        engine::LogError("Malformed JSON text for QuerySimStructureResponse.");
        return nullptr;
    }
    auto document = std::make_shared<QuerySimStructureResponse>();
    if (!document->ReadJson(j))
        return nullptr;
    return document;
}
