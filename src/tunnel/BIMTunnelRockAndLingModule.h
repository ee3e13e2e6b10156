#pragma once
// Dresses the tunnel model with what the unit's rock records say along its chainage: collects one
// entry per record that reaches into the unit (its band columns and lining label), works out the
// evenly spaced chainage marks and hands both to its present, once, when the configuration, the
// records, the rock-level colours and the model are all in.

#include "TunnelRecords.h"
#include "TunnelRockInfoData.h"

#include "framework/QViewModuleBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

// The lining label of one record (scaled model units).
struct LingData {
    float Position = 0.0f;     // half the signed length of the record's part inside the unit
    std::string Lining;        // the lining type text
    float SpiltPostion = 0.0f; // signed distance from the unit's start to the end of that part
    float Length = 0.0f;       // absolute length of that part
};

struct RockLiningStructData {
    float SplitPosition = 0.0f;
    ::RockLevelData RockLevelData;
    ::LingData LingData;
};

// One chainage mark.
struct TunnelPile {
    float Position = 0.0f;
    std::string Pile;
};

// The prepared nodes under "RockLiningPivot"; any may be missing.
struct RockLiningPivot {
    engine::Handle<engine::Node> RockLevelTemplet;
    engine::Handle<engine::Node> LiningTemplet;
    engine::Handle<engine::Node> RockLevelColor;
};

struct BIMTunnelRockAndLiningPresentData : QRecord {
    std::shared_ptr<RockLiningPivot> Pivot;
    std::vector<RockLiningStructData> RockLiningStructDatas;
    std::vector<TunnelPile> TunnelPileList;
    RockLiningParam RockLiningData;
};

class BIMTunnelRockAndLingModule : public QViewModuleBase {
public:
    // Configured interval counts above this are capped.
    static constexpr int kMaxPileSpiltCount = 10000;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Dispose() override;

    // The colour of the last entry naming that level exactly, else white.
    static engine::Color GetRockLevelColor(const QueryPredicRockLevelColorResponse& colors, const std::string& level);
    // One entry per record that reaches into the unit from start to end, in answer order.
    static std::vector<RockLiningStructData> CollectTunnelRockResponseData(const QueryTunnelRockResponse& rocks,
        const QueryPredicRockLevelColorResponse& colors, float start, float end, float scale);
    // count + 1 marks from start to end.
    static std::vector<TunnelPile> CaculateTunnelPile(float start, float end, int count, float scale);
    // The interval count a configured value gives, starting from the current one.
    static int SpiltCount(int configured, int current);
    // Finds and prepares the prepared nodes; none (logged) without "RockLiningPivot".
    static std::shared_ptr<RockLiningPivot> GetTunnelRockLiningPivot(engine::Node* root);

    float StartPile() const { return m_TunnelStartPile; }
    float EndPile() const { return m_TunnelEndPile; }
    int SpiltPileNum() const { return m_TunnelSpiltPileNum; }
    float Scale() const { return m_TunnelScale; }

protected:
    // The payload from the conditions (null-test logged without a tunnel configuration); the rock
    // records are collected only when asked.
    std::shared_ptr<BIMTunnelRockAndLiningPresentData> BuildPresentData(
        InternalConditionMap& conditions, bool collectRecords);

private:
    float m_TunnelStartPile = -1.0f;
    float m_TunnelEndPile = -1.0f;
    int m_TunnelSpiltPileNum = 20;
    float m_TunnelScale = 1.0f;
};
