#pragma once
// The ids a save's answer (9077) renames: each temporary id the view sent (`your_id`) with the
// back end's id for it (`my_id`), where the two differ.

#include "app/PostUrlResponses.h"

#include "framework/QMsg.h"

#include <utility>
#include <vector>

inline std::vector<std::pair<int, int>> SavedIdRenames(const QMsg* msg)
{
    std::vector<std::pair<int, int>> renames;
    const auto* answer = msg ? msg->Body.As<UploadProjectLibraryProposedStructuresResponse>() : nullptr;
    if (answer)
        for (const UploadProjectLibraryProposedStructuresResult& r : answer->result)
            if (r.your_id != r.my_id)
                renames.emplace_back(r.your_id, r.my_id);
    return renames;
}
