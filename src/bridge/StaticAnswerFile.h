#pragma once
// Helpers of the scenes that read answers from files and fill the timeline: an answer file's
// record from its downloaded text, and the timeline's dated snapshots from a range answer.

#include "BridgeRecords.h"

#include "framework/QBody.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The answer file's record; none, silently, for text that is not a JSON object.
template <class T> std::shared_ptr<T> ReadAnswerFile(const QBody& payload)
{
    const std::string* text = payload.As<std::string>();
    if (!text)
        return nullptr;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object())
        return nullptr;
    auto record = std::make_shared<T>();
    if (!record->ReadJson(json))
        return nullptr;
    return record;
}

// New snapshots for the timeline: open bounds (0) take the earliest and latest date of the
// results, the first snapshot of a date wins. An empty answer has no earliest or latest date, so
// the bounds stay as they are.
template <class TResult> void FillTimelineData(UI_TimelineData& data, const std::vector<TResult>& results)
{
    data.dictTimeData.clear();
    if (!results.empty()) {
        auto byTime = [](const TResult& a, const TResult& b) { return a.time < b.time; };
        if (data.totalStartTime == 0)
            data.totalStartTime = std::min_element(results.begin(), results.end(), byTime)->time;
        if (data.totalEndTime == 0)
            data.totalEndTime = std::max_element(results.begin(), results.end(), byTime)->time;
    }
    for (const TResult& result : results)
        if (!data.dictTimeData.contains(result.time))
            data.dictTimeData.insert(result.time, std::make_shared<TResult>(result));
}
