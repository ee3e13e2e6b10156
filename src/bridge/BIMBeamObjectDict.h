#pragma once
// Body of event 12010: each placed beam model with its piece, in the order the models arrived.
// Lookups by model take constant time; an entry whose model has been destroyed finds nothing.

#include "BIMBeamRecords.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <unordered_map>
#include <utility>
#include <vector>

class BIMBeamObjectDict {
public:
    using Entry = std::pair<engine::Handle<engine::Node>, QueryWisdomBeamPieceInfoResult>;

    // False (nothing changed) when the model is already there.
    bool insert(engine::Node* model, QueryWisdomBeamPieceInfoResult piece)
    {
        if (!model || find(model))
            return false;
        m_Index[model] = m_Entries.size();
        m_Entries.emplace_back(engine::Handle<engine::Node>(model), std::move(piece));
        return true;
    }
    // The piece of a live model; none otherwise.
    const QueryWisdomBeamPieceInfoResult* find(const engine::Node* model) const
    {
        auto it = m_Index.find(model);
        if (it == m_Index.end() || m_Entries[it->second].first.Get() != model)
            return nullptr;
        return &m_Entries[it->second].second;
    }
    void clear()
    {
        m_Entries.clear();
        m_Index.clear();
    }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_Entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
    std::unordered_map<const engine::Node*, size_t> m_Index;
};
