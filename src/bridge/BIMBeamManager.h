#pragma once
// The beam yard scene's manager (12000): resolves the yard unit's tag, downloads its scene
// configuration and opens the yard view; serves the view's two static answer files and the bed
// information of picked beds (cached per bed until the next reset); owns the scene state machine.

#include "BIMBeamConfig.h"
#include "BIMBeamRecords.h"
#include "XFSMBIMBeam.h"

#include "BIMUnitManager.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class BIMBeamManager : public BIMUnitManager {
public:
    static constexpr const char* PIECE_INFO_FILE = "QueryWisdomBeamPieceInfoResponse.json";
    static constexpr const char* FIELD_PIECE_STAT_FILE = "QueryWisdomBeamFieldPieceStatResponse.json";

    BIMBeamManager();

    int ManagerId() const override { return 12000; }
    // The open yard's configuration; none when the configuration slot holds another kind.
    std::shared_ptr<BIMBeamConfig> Config() const { return std::dynamic_pointer_cast<BIMBeamConfig>(m_Config); }
    XFSMBIMBeam& FSM() { return m_FSMBIMBeam; }
    bool IsInitialized() const { return IsInit(); }
    size_t CachedBedCount() const { return m_DictBedInfoData.size(); }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void Update() override;

private:
    void Initialize(int, QMsg* msg);
    void OnConfigLoaded(const std::string& text) override;
    void ChangeFSMStateBIMBeam(int, QMsg* msg);
    void RequestQueryWisdomBeamPieceInfo(int, QMsg* msg);
    void RequestQueryWisdomBeamFieldPieceStat(int, QMsg* msg);
    void RequestQueryWisdomBedPieceInfo(int, QMsg* msg);
    void Reset(int, QMsg* msg);

    std::shared_ptr<UI_BedInfoData> CachedBedInfo(const engine::Handle<engine::Node>& bed) const;

    XFSMBIMBeam m_FSMBIMBeam;
    HttpRequest m_BedInfoRequest;
    std::vector<std::pair<engine::Handle<engine::Node>, std::shared_ptr<UI_BedInfoData>>> m_DictBedInfoData;
};
