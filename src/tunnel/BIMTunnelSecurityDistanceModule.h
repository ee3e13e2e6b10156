#pragma once
// The tunnel's safety step distances, module side: finds each sub-unit's working face (the less
// advanced bench face), how far every part type has come, the latest period date and the rock
// level at the face, and hands them with the limits file and the model's "Tunnel3DPiovt" node to
// its present.

#include "TunnelRecords.h"

#include "app/PostUrlResponses.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"

#include <map>
#include <optional>
#include <string>

class BIMTunnelSecurityDistanceModule : public QViewModuleBase {
public:
    struct SecurityDistanceInfo {
        float TunnelFaceLength = 0.0f;
        bool IsDigForward = false;
        std::string ConstructDate;
        float StartPile = 0.0f;
        std::string RockLevel;
        double SecurityDistancePile = 0.0;
        std::map<int, double> SecurityDic;
    };
    using SecurityInfoMap = OrderedMap<int, SecurityDistanceInfo>;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override { }
    void Initialize() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Dispose() override { }

    // The working faces of every sub-unit, chainages scaled by scale.
    static SecurityInfoMap CatchTunnelFace(const QueryTunnelSubUnitDurationProgressStatResponse& response, float scale);
    // The later of two "year-month-day" dates (next on a tie); kept, logged, when one is unreadable.
    static std::string CompareDateTime(const std::string& kept, const std::string& next);
    // Gives each face record the rock level of the stretch it lies in (the last matching one).
    static void CatchTunnelFaceRockLevel(
        SecurityInfoMap& faces, const QueryTunnelRockAndLiningWithSubUnitResponse* rocks, float scale);

protected:
    void TunnelSpwanFinished(int, QMsg*);
};

struct BIMTunnelSecurityDistancePresentData : QRecord {
    std::shared_ptr<BIMTunnelSecurityDistanceModule::SecurityInfoMap> SecurityInfoDic;
    std::shared_ptr<QueryTunnelSecurityDistanceReponse> SecurityConfig;
    engine::Handle<engine::Node> RootPiovt;
    float TunnelScale = 1.0f;
};
