#pragma once
// What the tunnel managers (the BIM tunnel, the simulation tunnel and the geological prediction)
// share: the config root from 4003 and the start-up report, the unit tags and sub-unit lists the
// GIS manager hands out (9009, 9012, 9013) with the resolution of host texts against them, the
// posts and file downloads their answers come from, and the requests the BIM and the simulation
// tunnel answer alike: the sub-unit map (11021) and the files under the config root for the
// scheme ranges (11028), the safety distances (11030), the rock-level colours (11038) and the
// process-cycle animation (11054). Each download is tracked by the manager.

#include "TunnelRecords.h"
#include "TunnelUnitResolver.h"

#include "app/BaseFunctionManager.h"
#include "app/PostUrl.h"
#include "app/TagData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class TunnelManagerBase : public BaseFunctionManager {
public:
    bool IsInit() const { return m_bInit; }
    const TunnelUnitResolver& Resolver() const { return m_Resolver; }
    const std::shared_ptr<TagDataDict>& TagConfigDict() const { return m_Resolver.TagConfigDict(); }
    const std::map<int, TagData>& TagAllConfigDict() const { return m_Resolver.TagAllConfigDict(); }
    const std::shared_ptr<TunnelSubInfoDict>& SubInfoDic() const { return m_Resolver.SubInfoDic(); }

    // The rock-level colour file, or none (logged) when it does not parse or lists nothing.
    static std::shared_ptr<QueryPredicRockLevelColorResponse> ReadRockColorFile(const std::string& text);
    // The rock and lining answer, or none (logged) when it is missing or empty.
    static std::shared_ptr<QueryTunnelRockResponse> CheckRockAndLining(const QBody& payload);

protected:
    void OnAwake() override;
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;

    // Whether this manager answers the shared tunnel requests (11021, 11028, 11030, 11038, 11054).
    virtual bool AnswersTunnelRequests() const { return true; }
    // Whether 11038 is answered now (the simulation tunnel answers only while open).
    virtual bool AnswersRockColorConfig() const { return true; }
    // 4003 with a config root (kept in m_UrlConfigPrefix already), and without one (logged already).
    virtual void OnConfigRootSet();
    virtual void OnConfigRootMissing();

    std::optional<std::string> OperationUrl(PostUrl operation);
    // A POST whose answer reaches onAnswer as the operation's record (or none).
    void PostOperation(PostUrl operation, const nlohmann::ordered_json& body,
        std::function<void(const QBody&)> onAnswer, std::function<void()> onFailed = nullptr);
    // A GET of a file under the config root; the text (empty when the answer holds none) reaches
    // onText.
    void GetConfigFile(const std::string& name, std::function<void(const std::string&)> onText,
        std::function<void()> onFailed);
    // Names of a configuration that become downloads or loads must be plain file names: any other
    // is cleared with a log.
    static void KeepPlainNames(BIMConfig& config);
    static void KeepPlainNames(BIMTunnelConfig& config);

    TunnelUnitResolver m_Resolver;
    bool m_bInit = false;
    std::string m_UrlConfigPrefix;

private:
    void InitManagerConfig(int, QMsg* msg);
    void SetTagConfigToBIM(int, QMsg* msg) { m_Resolver.SetTagConfig(msg); }
    void SetAllTagDataToBIM(int, QMsg* msg) { m_Resolver.SetAllTagData(msg); }
    void SetSubUnitInfo(int, QMsg* msg) { m_Resolver.SetSubUnitInfo(msg); }
    void RequsetTunnelSubUnitInfo(int, QMsg* msg);
    void RequestTunnelSchemesShow(int, QMsg* msg);
    void RequestTunnelSecurityDistance(int, QMsg* msg);
    void RequestTunnelRockColorConfig(int, QMsg* msg);
    void RequestTunnelAniamtionConfig(int, QMsg* msg);
};
