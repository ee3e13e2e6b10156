#pragma once
// What the tunnel managers (the BIM and the simulation tunnel) share: the config root from 4003
// and the start-up report, the unit tags and sub-unit lists the GIS manager hands out (9009, 9012,
// 9013), and the requests both answer alike: the sub-unit map (11021) and the files under the
// config root for the scheme ranges (11028), the safety distances (11030), the rock-level colours
// (11038) and the process-cycle animation (11054). Each download is tracked by the manager.

#include "TunnelRecords.h"

#include "app/BaseFunctionManager.h"
#include "app/TagData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class TunnelManagerBase : public BaseFunctionManager {
public:
    bool IsInit() const { return m_bInit; }
    const std::shared_ptr<TagDataDict>& TagConfigDict() const { return m_TagConfigDict; }
    const std::map<int, TagData>& TagAllConfigDict() const { return m_TagAllConfigDict; }
    const std::shared_ptr<TunnelSubInfoDict>& SubInfoDic() const { return m_SubInfoDic; }

protected:
    void OnAwake() override;
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;

    // Whether 11038 is answered now (the simulation tunnel answers only while open).
    virtual bool AnswersRockColorConfig() const { return true; }

    // A GET of a file under the config root; the text (empty when the answer holds none) reaches
    // onText.
    void GetConfigFile(const std::string& name, std::function<void(const std::string&)> onText,
        std::function<void()> onFailed);
    // Names of a configuration that become downloads or loads must be plain file names: any other
    // is cleared with a log.
    static void KeepPlainNames(BIMTunnelConfig& config);

    std::shared_ptr<TagDataDict> m_TagConfigDict;
    std::map<int, TagData> m_TagAllConfigDict;
    bool m_bInit = false;
    std::string m_UrlConfigPrefix;
    std::shared_ptr<TunnelSubInfoDict> m_SubInfoDic;

private:
    void InitManagerConfig(int, QMsg* msg);
    void SetTagConfigToBIM(int, QMsg* msg);
    void SetAllTagDataToBIM(int, QMsg* msg);
    void SetSubUnitInfo(int, QMsg* msg);
    void RequsetTunnelSubUnitInfo(int, QMsg* msg);
    void RequestTunnelSchemesShow(int, QMsg* msg);
    void RequestTunnelSecurityDistance(int, QMsg* msg);
    void RequestTunnelRockColorConfig(int, QMsg* msg);
    void RequestTunnelAniamtionConfig(int, QMsg* msg);
};
