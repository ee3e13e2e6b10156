/*
 * Fetches JSON files below a configuration root, parses each into a record and sends it out as an
 * event of the manager. The four file requests share GetConfigFile and take the same steps: parse
 * the text, refuse an empty list, send the record. A failure at any step ends the request without
 * an event. SubUnitInfo needs no file and sends what it is given, and KeepPlainNames clears
 * configured file names that are not plain.
 */
#include "TunnelConfigRequests.h"

#include "TunnelText.h"

#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"

namespace {

constexpr const char* kSchemesShowFile = "QueryTunnelSchemesShow.json";
constexpr const char* kSecurityDistanceFile = "config_tunnel_security_distance.json";
constexpr const char* kRockLevelColorFile = "config_predict_tunnel_rocklevel_color.json";

} // namespace

void TunnelConfigRequests::GetConfigFile(QMgrBehaviour& manager, const std::string& configRoot,
    const std::string& name, std::function<void(const std::string&)> onText, std::function<void()> onFailed)
{
    // Root and name are joined without a separator, so configRoot has to end with one.
    manager.GetText(
        configRoot + name,
        [onText = std::move(onText)](const QBody& payload) {
            // A payload that is not a string is passed on as empty text, so the callers deal with
            // it in their parse step.
            const std::string* text = payload.As<std::string>();
            onText(text ? *text : std::string());
        },
        std::move(onFailed));
}

void TunnelConfigRequests::SubUnitInfo(QMgrBehaviour& manager, const std::shared_ptr<TunnelSubInfoDict>& subUnits)
{
    manager.SendEvent(QEventID::TunnelSubUnitInfoResultCallback, subUnits);
}

void TunnelConfigRequests::SchemesShow(QMgrBehaviour& manager, const std::string& configRoot)
{
    // The callback holds a handle instead of the reference, because the manager may be gone when
    // the text arrives; the handle is tested before the event is sent.
    engine::Handle<QMgrBehaviour> self(&manager);
    // The last argument is null, so this request brings no action of its own for a failed
    // download; SecurityDistance does the same.
    GetConfigFile(
        manager, configRoot, kSchemesShowFile,
        [self](const std::string& text) {
            auto file = std::make_shared<QueryTunnelSchemeShowResponse>();
            if (!tunneltext::ReadRecord(text, *file)) {
                ClassExtention::IsNull<QueryTunnelSchemeShowResponse>(nullptr);
                return;
            }
            // An empty list is logged and not sent, so receivers of the event get at least one
            // entry.
            if (file->result.empty()) {
                engine::LogError("Tunnel  QueryTunnelSchemesShow.result.Length is 0!");
                return;
            }
            if (self)
                self->SendEvent(QEventID::OnTunnelSchemesShow, file);
        },
        nullptr);
}

void TunnelConfigRequests::SecurityDistance(QMgrBehaviour& manager, const std::string& configRoot)
{
    engine::Handle<QMgrBehaviour> self(&manager);
    GetConfigFile(
        manager, configRoot, kSecurityDistanceFile,
        [self](const std::string& text) {
            auto file = std::make_shared<QueryTunnelSecurityDistanceReponse>();
            // Empty text is refused before the parser sees it; a text that does not parse ends the
            // same way.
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

void TunnelConfigRequests::RockColorConfig(QMgrBehaviour& manager, const std::string& configRoot)
{
    engine::Handle<QMgrBehaviour> self(&manager);
    GetConfigFile(
        manager, configRoot, kRockLevelColorFile,
        [self](const std::string& text) {
            auto file = std::make_shared<QueryPredicRockLevelColorResponse>();
            if (text.empty() || !ParseJsonRecord(text, *file)) {
                ClassExtention::IsNull<QueryPredicRockLevelColorResponse>(nullptr);
                engine::LogError("QueryPredicRockLevelColorResponse  response is null!");
                return;
            }
            // A file that parses but holds no colours counts as a failure too, and no event goes
            // out.
            if (file->RockLevelColor.empty()) {
                engine::LogError("QueryPredicRockLevelColorResponse Count is 0");
                return;
            }
            if (self)
                self->SendEvent(QEventID::OnTunnelRockColorConfig, file);
        },
        [] { engine::LogError("Download predict tunnel rocklevel failed !"); });
}

void TunnelConfigRequests::AniamtionConfig(QMgrBehaviour& manager, const std::string& configRoot, const QMsg* msg)
{
    const std::string* body = msg ? msg->Body.As<std::string>() : nullptr;
    const std::string name = body ? *body : std::string();
    // The name comes from the message and not from a constant as in the other requests, so only a
    // plain file name may be joined to configRoot.
    if (name.empty() || !services::IsPlainAssetName(name)) {
        engine::LogError("Download predict tunnel aniamtion config failed !");
        return;
    }
    // The callback keeps copies of the handle and the name, as it can run after this method has
    // returned.
    engine::Handle<QMgrBehaviour> self(&manager);
    GetConfigFile(
        manager, configRoot, name,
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

void TunnelConfigRequests::KeepPlainNames(BIMTunnelConfig& config)
{
    auto plain = [](std::string& name, const char* what) {
        // An empty name passes without a log entry. A name that is not plain is emptied and the
        // rest of the configuration stays as it is.
        if (!name.empty() && !services::IsPlainAssetName(name)) {
            engine::LogError(std::string(what) + " is not a plain file name!");
            name.clear();
        }
    };
    plain(config.viewConfig, "viewConfig");
    plain(config.tunnel_progress_anim_config, "tunnel_progress_anim_config");
    // Only the first entry is checked, the one BIMTunnelView hands to LoadModel. A refused entry
    // stays in the list as an empty string, so a reader of further entries would have to check
    // those itself.
    if (config.assetName && !config.assetName->empty())
        plain(config.assetName->front(), "assetName");
}
