/*
 * Takes the config root from an event, reports start-up, and turns request events into downloads
 * or cached answers that go out as result events. InitManagerConfig stores the root and then calls
 * a virtual hook, so a derived manager can put its own work between the root's arrival and the
 * start-up report. Downloads run through GetConfigFile, which prefixes the stored root, so the
 * root has to arrive before a request can reach its file. Answers are parsed into a fresh record
 * and checked for content; a file that fails either check produces no event. The unit tags and
 * sub-unit lists live in m_Resolver.
 */
#include "TunnelManagerBase.h"

#include "TunnelText.h"

#include "app/GisQueryRecords.h"
#include "app/InternalConditionType.h"
#include "app/RequestManager.h"
#include "app/PostUrlResponses.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"

namespace {

constexpr const char* kSchemesShowFile = "QueryTunnelSchemesShow.json";
constexpr const char* kSecurityDistanceFile = "config_tunnel_security_distance.json";
constexpr const char* kRockLevelColorFile = "config_predict_tunnel_rocklevel_color.json";

// Null for a null message as well as for a body that is not a string, so callers need one check
// for both. The pointer refers to the message's body and must not be kept beyond the message.
const std::string* TextBody(const QMsg* msg) { return msg ? msg->Body.As<std::string>() : nullptr; }

// Clears the name in place instead of failing, so the rest of the configuration stays usable and
// later code sees an unset name. An empty name counts as unset and is left without a log.
void KeepPlainName(std::string& name, const char* what)
{
    if (!name.empty() && !services::IsPlainAssetName(name)) {
        engine::LogError(std::string(what) + " is not a plain file name!");
        name.clear();
    }
}

} // namespace

// Start-up stays open until this condition is finished, which the two config-root hooks do. A
// manager that overrides this with another condition must override those hooks too, so that they
// finish the one it added.
void TunnelManagerBase::OnAwake() { AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true); }

void TunnelManagerBase::InitRegisterEvents()
{
    BaseFunctionManager::InitRegisterEvents();
    RegisterEvent<&TunnelManagerBase::InitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&TunnelManagerBase::SetTagConfigToBIM>(QEventID::SetTagConfigToBIM);
    RegisterEvent<&TunnelManagerBase::SetAllTagDataToBIM>(QEventID::SetAllTagDataToBIM);
    RegisterEvent<&TunnelManagerBase::SetSubUnitInfo>(QEventID::SetSubUnitInfo);
    // The root, tag and sub-unit events above are registered for every derived manager. A manager
    // that answers false here leaves the five request events unregistered.
    if (!AnswersTunnelRequests())
        return;
    RegisterEvent<&TunnelManagerBase::RequsetTunnelSubUnitInfo>(QEventID::RequsetTunnelSubUnitInfo);
    RegisterEvent<&TunnelManagerBase::RequestTunnelSchemesShow>(QEventID::RequestTunnelSchemesShow);
    RegisterEvent<&TunnelManagerBase::RequestTunnelSecurityDistance>(QEventID::RequestTunnelSecurityDistance);
    RegisterEvent<&TunnelManagerBase::RequestTunnelRockColorConfig>(QEventID::RequestTunnelRockColorConfig);
    RegisterEvent<&TunnelManagerBase::RequestTunnelAniamtionConfig>(QEventID::RequestTunnelAniamtionConfig);
}

// ---- start-up and intake --------------------------------------------------------------------

void TunnelManagerBase::InitManagerConfig(int, QMsg* msg)
{
    // A null message, a body of another type and an empty string are all taken as a missing root.
    // m_UrlConfigPrefix then keeps the value it had.
    const std::string* root = TextBody(msg);
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty");
        OnConfigRootMissing();
        return;
    }
    // Stored before the hook runs, because an override may start a download at once and
    // GetConfigFile reads this member.
    m_UrlConfigPrefix = *root;
    OnConfigRootSet();
}

void TunnelManagerBase::OnConfigRootSet()
{
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true);
}

void TunnelManagerBase::OnConfigRootMissing()
{
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
    // Reported, so start-up does not wait for this manager for ever.
    ReportInitFinished(false, -1);
}

void TunnelManagerBase::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    ReportInitFinished(true, -1);
}

// ---- posts and downloads --------------------------------------------------------------------

std::optional<std::string> TunnelManagerBase::OperationUrl(PostUrl operation)
{
    // No URL when the request manager is missing; PostOperation treats that like a failed post.
    RequestManager* requests = RequestManager::Instance();
    if (ClassExtention::IsNull<RequestManager>(requests))
        return std::nullopt;
    return requests->GetUrl(operation);
}

// With no URL, onFailed runs before this method returns, so a caller must have its state ready
// before the call. onFailed may be empty, which is why it is tested first.
void TunnelManagerBase::PostOperation(PostUrl operation, const nlohmann::ordered_json& body,
    std::function<void(const QBody&)> onAnswer, std::function<void()> onFailed)
{
    std::optional<std::string> url = OperationUrl(operation);
    if (!url) {
        if (onFailed)
            onFailed();
        return;
    }
    Post(*url, body, std::move(onAnswer), std::move(onFailed));
}

void TunnelManagerBase::GetConfigFile(
    const std::string& name, std::function<void(const std::string&)> onText, std::function<void()> onFailed)
{
    // Root and name are joined as they are, with no separator added: "cfg/" and "a.json" give
    // "cfg/a.json", while "cfg" would give "cfga.json". The root must therefore end in its own
    // slash.
    GetText(
        m_UrlConfigPrefix + name,
        [onText = std::move(onText)](const QBody& payload) {
            // A payload without text still reaches onText, as an empty string, so callers test for
            // emptiness instead of waiting for a call that never comes. onText itself must be set,
            // since it is called without a check.
            const std::string* text = payload.As<std::string>();
            onText(text ? *text : std::string());
        },
        std::move(onFailed));
}

// ---- shared requests ------------------------------------------------------------------------

void TunnelManagerBase::RequsetTunnelSubUnitInfo(int, QMsg*)
{
    // Answered at once from the resolver, without a download. The dictionary is sent as it stands,
    // with no check that it has been filled.
    SendEvent(QEventID::TunnelSubUnitInfoResultCallback, SubInfoDic());
}

void TunnelManagerBase::RequestTunnelSchemesShow(int, QMsg*)
{
    // The answer can come after this call has returned, so the lambda holds a handle and tests it
    // before sending; a raw pointer could dangle by then.
    engine::Handle<TunnelManagerBase> self(this);
    GetConfigFile(
        kSchemesShowFile,
        [self](const std::string& text) {
            auto file = std::make_shared<QueryTunnelSchemeShowResponse>();
            if (!tunneltext::ReadRecord(text, *file)) {
                ClassExtention::IsNull<QueryTunnelSchemeShowResponse>(nullptr);
                return;
            }
            // A file that parses but lists nothing is logged and dropped, so listeners of the
            // event can count on at least one entry.
            if (file->result.empty()) {
                engine::LogError("Tunnel  QueryTunnelSchemesShow.result.Length is 0!");
                return;
            }
            if (self)
                self->SendEvent(QEventID::OnTunnelSchemesShow, file);
        },
        nullptr);
}

// Same course as the scheme ranges: parse, refuse an empty list, then send through the handle. No
// failure callback is passed, so a failed download sends no event from here.
void TunnelManagerBase::RequestTunnelSecurityDistance(int, QMsg*)
{
    engine::Handle<TunnelManagerBase> self(this);
    GetConfigFile(
        kSecurityDistanceFile,
        [self](const std::string& text) {
            auto file = std::make_shared<QueryTunnelSecurityDistanceReponse>();
            if (text.empty() || !ParseJsonRecord(text, *file)) {
                ClassExtention::IsNull<QueryTunnelSecurityDistanceReponse>(nullptr);
                return;
            }
            if (file->SecurityDistance.empty()) {
                engine::LogError("QueryTunnelSecurityDistanceReponse SecurityDistance is empty!");
                return;
            }
            if (self)
                self->SendEvent(QEventID::OnTunnelSecurityDistance, file);
        },
        nullptr);
}

void TunnelManagerBase::RequestTunnelRockColorConfig(int, QMsg*)
{
    // Asked when the request comes in, not when the answer arrives: a manager that turns unwilling
    // during the download still sends the result.
    if (!AnswersRockColorConfig())
        return;
    engine::Handle<TunnelManagerBase> self(this);
    GetConfigFile(
        kRockLevelColorFile,
        [self](const std::string& text) {
            // Null covers both an unreadable file and an empty colour list; ReadRockColorFile has
            // logged the reason, so nothing more is logged here.
            auto file = ReadRockColorFile(text);
            if (file && self)
                self->SendEvent(QEventID::OnTunnelRockColorConfig, file);
        },
        [] { engine::LogError("Download predict tunnel rocklevel failed !"); });
}

void TunnelManagerBase::RequestTunnelAniamtionConfig(int, QMsg* msg)
{
    // The name comes from the message, unlike the fixed names above, and becomes part of a URL. It
    // must pass the plain-name check before it is joined to the root.
    const std::string* body = TextBody(msg);
    const std::string name = body ? *body : std::string();
    if (name.empty() || !services::IsPlainAssetName(name)) {
        engine::LogError("Download predict tunnel aniamtion config failed !");
        return;
    }
    engine::Handle<TunnelManagerBase> self(this);
    // The name is captured by value because the log texts in the answer need it after this
    // method's local is gone.
    GetConfigFile(
        name,
        [self, name](const std::string& text) {
            auto file = std::make_shared<TunnelAnimationConfig>();
            if (text.empty() || !ParseJsonRecord(text, *file)) {
                ClassExtention::IsNull<TunnelAnimationConfig>(nullptr);
                engine::LogError(name + "response is null!");
                return;
            }
            if (file->tunnel_progress_anim_array.empty()) {
                engine::LogError(name + " Count is 0");
                return;
            }
            if (self)
                self->SendEvent(QEventID::OnTunnelAniamtionConfig, file);
        },
        [] { engine::LogError("Download predict tunnel aniamtion config failed !"); });
}

void TunnelManagerBase::KeepPlainNames(BIMConfig& config)
{
    // Changes the caller's record, so it has to run before the names are used.
    KeepPlainName(config.viewConfig, "viewConfig");
    // The list may be absent or empty, and front() on an empty one is undefined, hence both tests.
    // Just the first entry is checked.
    if (config.assetName && !config.assetName->empty())
        KeepPlainName(config.assetName->front(), "assetName");
}

void TunnelManagerBase::KeepPlainNames(BIMTunnelConfig& config)
{
    // The animation name is cleared here as well. An empty name sent on to
    // RequestTunnelAniamtionConfig is refused there with a log.
    KeepPlainName(config.viewConfig, "viewConfig");
    KeepPlainName(config.tunnel_progress_anim_config, "tunnel_progress_anim_config");
    if (config.assetName && !config.assetName->empty())
        KeepPlainName(config.assetName->front(), "assetName");
}

// Static and free of manager state, so derived managers can share it. A non-null result has at
// least one colour entry.
std::shared_ptr<QueryPredicRockLevelColorResponse> TunnelManagerBase::ReadRockColorFile(const std::string& text)
{
    auto file = std::make_shared<QueryPredicRockLevelColorResponse>();
    if (text.empty() || !ParseJsonRecord(text, *file)) {
        ClassExtention::IsNull<QueryPredicRockLevelColorResponse>(nullptr);
        engine::LogError("QueryPredicRockLevelColorResponse  response is null!");
        return nullptr;
    }
    if (file->RockLevelColor.empty()) {
        engine::LogError("QueryPredicRockLevelColorResponse Count is 0");
        return nullptr;
    }
    return file;
}

// The caller gets a shared pointer and can pass the record on in an event. Null means the reason
// is already logged, so callers simply skip sending.
std::shared_ptr<QueryTunnelRockResponse> TunnelManagerBase::CheckRockAndLining(const QBody& payload)
{
    auto answer = payload.Share<QueryTunnelRockResponse>();
    if (!answer) {
        engine::LogError("Tunnel QueryTunnelRockResponse data is null. ");
        return nullptr;
    }
    if (answer->result.empty()) {
        engine::LogError("Tunnel QueryTunnelRockResponse data is 0 !!");
        return nullptr;
    }
    return answer;
}
