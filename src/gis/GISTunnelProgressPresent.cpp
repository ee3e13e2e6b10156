/*
 * Builds and rebuilds the tunnel strips from shared progress data. Once the template strip is
 * loaded, enabling sends a request, and the answer comes back as an event that leads to Refresh,
 * which filters the entries and makes one copy of the template for each usable tunnel. A two-bit
 * mode decides what the strips draw, and a change of mode goes through the same Refresh with the
 * data kept in m_Data. The rock label switch is separate and acts on the existing strips.
 */
#include "GISTunnelProgressPresent.h"

#include "GisOverlaySupport.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"

void GISTunnelProgressPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    RegisterEvent<&GISTunnelProgressPresent::ShowGisTunnelProgress>(QEventID::ShowGisTunnelProgress);
    RegisterEvent<&GISTunnelProgressPresent::ShowGisTunnelRock>(QEventID::ShowGisTunnelRock);
    RegisterEvent<&GISTunnelProgressPresent::ShowGisTunnelRockText>(QEventID::ShowGisTunnelRockText);
    RegisterEvent<&GISTunnelProgressPresent::OnGisTunnelProgressLoaded>(QEventID::OnGisTunnelProgressLoaded);
    RegisterEvent<&GISTunnelProgressPresent::CameraAutoTrackStart>(QEventID::CameraAutoTrackStart);
    RegisterEvent<&GISTunnelProgressPresent::CameraAutoTrackEnd>(QEventID::CameraAutoTrackEnd);
    // Gives CameraAutoTrackEnd the current mode to restore even if no start event came before it.
    m_CachedFunctionControl = m_FunctionControl;
    if (onInitFinished)
        onInitFinished({});
}

void GISTunnelProgressPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const QBody* config = GisOverlaySupport::ConditionData(conditions, InternalConditionType::BIM_CONFIG_LOADED);
    m_Config = config ? config->Share<GisConfig>() : nullptr;
    engine::Node* root = GisOverlaySupport::FindModelRoot(
        m_Config.get(), GisOverlaySupport::ConditionData(conditions, InternalConditionType::DYNAMIC_SCENE_LOADED));
    // Without the model root there are no tunnel paths to draw on, so the template is not even
    // loaded.
    if (!root)
        return;
    m_ModelRoot = root;
    engine::Handle<GISTunnelProgressPresent> self(this);
    LoadPrefabAsync(
        UI_GISTunnelProgress3D::NAME,
        [self](engine::Node* model) {
            GISTunnelProgressPresent* present = self.Get();
            if (!present || !model)
                return;
            XCommonUtility::BindComponentAutomatically<UI_GISTunnelProgress3D>(model);
            // The template stays inactive and serves only as the source of copies; Refresh
            // activates each copy itself.
            model->SetActive(false);
            // Stored before bEnabled and bInit, because enabling requests the data and Refresh
            // cannot build strips without the template.
            present->m_Template = model;
            present->bEnabled(true);
            present->bInit(true);
        },
        [] { engine::LogError(std::string("Load prefab failed! ") + UI_GISTunnelProgress3D::NAME); });
}

void GISTunnelProgressPresent::Refresh(QBody data)
{
    auto config = data.Share<GISTunnelProgressConfig>();
    // Kept even if the present is disabled or not ready. An empty body clears the kept data but
    // leaves the strips on screen, since the return below comes before ClearPanels.
    m_Data = config;
    if (!config || !bEnabled() || !bInit())
        return;
    ClearPanels();
    engine::Node* root = m_ModelRoot.Get();
    // Entries without a path in the model, or with a face outside their own chainage range, are
    // logged and dropped. An entry is moved out when it is kept, so it must not be read after
    // push_back.
    std::vector<GISTunnelProgressData> survivors;
    for (GISTunnelProgressData& entry : config->arrayData) {
        const auto& progress = entry.progressData;
        if (!GisOverlaySupport::FindPathObject(root, progress.sub_unit_tag)) {
            engine::LogError("Transform is not found! " + progress.sub_unit_tag);
            continue;
        }
        if (!app::GlobalUtility::IsPileWithinRange(
                progress.process_pile, progress.sub_unit_pile_start, progress.sub_unit_pile_end)) {
            engine::LogError("Tunnel frontest face process_pile is out of range! " + progress.sub_unit_tag + "->"
                + app::GlobalUtility::FloatToString(progress.process_pile));
            continue;
        }
        survivors.push_back(std::move(entry));
    }
    // This changes the shared record that m_Data also points to, so a later redraw starts from the
    // filtered list and does not log the same entries again.
    config->arrayData = std::move(survivors);
    engine::Node* templ = m_Template.Get();
    if (!templ)
        return;
    auto colors = m_Config ? m_Config->dictRockLevelColor : nullptr;
    const float ratio = m_Config ? m_Config->gisTunnelScaleRatio : 1.0f;
    for (const GISTunnelProgressData& entry : config->arrayData) {
        const std::string& tag = entry.progressData.sub_unit_tag;
        // The first strip built for a tag wins and later entries are skipped. A tag whose earlier
        // entry failed below is not in the dictionary, so a second entry for it still gets its
        // try.
        if (m_DictPanel3D.contains(tag)) {
            engine::LogError("Project is exists! " + tag);
            continue;
        }
        engine::Node* copy = engine::Instantiate(*templ);
        copy->SetActive(true);
        auto* strip = XCommonUtility::BindComponentAutomatically<UI_GISTunnelProgress3D>(copy);
        // From here on the copy belongs to this pass: each failure must destroy it, because
        // ClearPanels reaches just the strips in the dictionary.
        if (!strip) {
            ObjectExtension::DestroySelf(copy);
            continue;
        }
        strip->Initialize(entry, GisOverlaySupport::FindPathObject(root, tag), colors, m_FunctionControl, ratio);
        strip->Open(strip->UIData());
        // Drawing marks the path invalid when it cannot be measured or split at the face; such a
        // strip is disposed of and removed instead of being kept empty.
        if (strip->IsPathInvalid()) {
            strip->Dispose();
            ObjectExtension::DestroySelf(copy);
            continue;
        }
        // New strips know nothing of an earlier label switch, so the remembered flag is applied to
        // each.
        strip->ShowGisTunnelRockText(m_bShowRockLevelText);
        m_DictPanel3D.insert(tag, engine::Handle<UI_GISTunnelProgress3D>(strip));
    }
}

// Nothing is drawn from m_Data here; the strips appear when the answer to this request arrives.
void GISTunnelProgressPresent::OnEnabled() { SendEvent(QEventID::RequestGisTunnelProgress, QBody()); }

void GISTunnelProgressPresent::OnDisabled()
{
    // A template still loading is cancelled too. The mode and m_Data are kept.
    CancelAllLoadingRequest();
    ClearPanels();
}

void GISTunnelProgressPresent::OnClosed()
{
    CancelAllLoadingRequest();
    UnRegisterEvent<&GISTunnelProgressPresent::ShowGisTunnelProgress>(QEventID::ShowGisTunnelProgress);
    UnRegisterEvent<&GISTunnelProgressPresent::ShowGisTunnelRock>(QEventID::ShowGisTunnelRock);
    UnRegisterEvent<&GISTunnelProgressPresent::ShowGisTunnelRockText>(QEventID::ShowGisTunnelRockText);
    UnRegisterEvent<&GISTunnelProgressPresent::OnGisTunnelProgressLoaded>(QEventID::OnGisTunnelProgressLoaded);
    UnRegisterEvent<&GISTunnelProgressPresent::CameraAutoTrackStart>(QEventID::CameraAutoTrackStart);
    UnRegisterEvent<&GISTunnelProgressPresent::CameraAutoTrackEnd>(QEventID::CameraAutoTrackEnd);
    // The template is not in m_DictPanel3D, so ClearPanels does not cover it and it is destroyed
    // here.
    ObjectExtension::DestroySelf(m_Template.Get());
    m_Template.Reset();
}

// The length labels are built from localized text while drawing, so a new language needs a full
// redraw.
void GISTunnelProgressPresent::OnSystemLanguageChanged(LanguageId) { Refresh(m_Data); }

void GISTunnelProgressPresent::ClearPanels()
{
    for (auto& [tag, handle] : m_DictPanel3D)
        if (UI_GISTunnelProgress3D* strip = handle.Get()) {
            strip->Dispose();
            ObjectExtension::DestroySelf(strip->GetNode());
        }
    m_DictPanel3D.clear();
}

void GISTunnelProgressPresent::SetFunctionControl(int value)
{
    // Rebuilding all strips is costly, so an unchanged mode ends here. Without data the mode is
    // just stored, and the next Refresh hands it to the new strips.
    if (value == m_FunctionControl)
        return;
    m_FunctionControl = value;
    if (m_Data)
        Refresh(m_Data);
}

void GISTunnelProgressPresent::SetFunctionBit(QMsg* msg, int bit)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Sets or clears one bit and leaves the other alone. From mode 3, a 0 for bit 1 gives 3 & ~1 =
    // 2, rock only; a 1 for the same bit then gives 2 | 1 = 3 again.
    SetFunctionControl(*value != 0 ? (m_FunctionControl | bit) : (m_FunctionControl & ~bit));
}

void GISTunnelProgressPresent::ShowGisTunnelProgress(int, QMsg* msg) { SetFunctionBit(msg, 1); }

void GISTunnelProgressPresent::ShowGisTunnelRock(int, QMsg* msg) { SetFunctionBit(msg, 2); }

void GISTunnelProgressPresent::ShowGisTunnelRockText(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Remembered for strips built later; those already there are switched in place without a
    // redraw.
    m_bShowRockLevelText = *value != 0;
    for (auto& [tag, handle] : m_DictPanel3D)
        if (UI_GISTunnelProgress3D* strip = handle.Get())
            strip->ShowGisTunnelRockText(m_bShowRockLevelText);
}

void GISTunnelProgressPresent::OnGisTunnelProgressLoaded(int, QMsg* msg) { Refresh(msg ? msg->Body : QBody()); }

void GISTunnelProgressPresent::CameraAutoTrackStart(int, QMsg*)
{
    // The mode is saved before it is set to 0, for which the strips draw nothing. With mode 2
    // before the flight, the end event brings back 2.
    m_CachedFunctionControl = m_FunctionControl;
    if (m_FunctionControl != 0)
        SetFunctionControl(0);
}

// Restores the mode saved at the start, replacing one set by a switch during the flight.
void GISTunnelProgressPresent::CameraAutoTrackEnd(int, QMsg*) { SetFunctionControl(m_CachedFunctionControl); }
