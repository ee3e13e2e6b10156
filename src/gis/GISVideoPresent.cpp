/*
 * Shows the cameras of the GIS as markers, joining two inputs that arrive separately: the
 * configuration and marker template from start-up, and the camera list from GisManager. Enabling
 * asks for the list; the answer rebuilds the index of shown cameras and runs the placement pass,
 * which finds positions by tag and copies the template. The index holds places in the shared list
 * and the marker handles live in the list's entries, so clearing has to happen before the list is
 * exchanged.
 */
#include "GISVideoPresent.h"

#include "GisOverlaySupport.h"
#include "UI_Video3D.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/XCommonUtility.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"

void GISVideoPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    m_DictVideoLocationData.clear();
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    RegisterEvent<&GISVideoPresent::ShowGisVideo>(QEventID::ShowGisVideo);
    RegisterEvent<&GISVideoPresent::OnGisVideoLoaded>(QEventID::OnGisVideoLoaded);
    RegisterEvent<&GISVideoPresent::MoveCameraToGisVideo>(QEventID::MoveCameraToGisVideo);
    if (onInitFinished)
        onInitFinished({});
}

void GISVideoPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const QBody* config = GisOverlaySupport::ConditionData(conditions, InternalConditionType::BIM_CONFIG_LOADED);
    m_Config = config ? config->Share<GisConfig>() : nullptr;
    // The load ends later, so the callback reaches the present through a handle and does nothing
    // when it is gone.
    engine::Handle<GISVideoPresent> self(this);
    LoadPrefabAsync(
        UI_Video3D::NAME,
        [self](engine::Node* model) {
            GISVideoPresent* present = self.Get();
            if (!present || !model)
                return;
            XCommonUtility::BindComponentAutomatically<UI_Video3D>(model);
            // A ratio of 0 gives markers of zero size, as configured.
            const float ratio = present->m_Config ? present->m_Config->gisTunnelScaleRatio : 1.0f;
            // The ratio multiplies the prefab's own scale: a scale of 2 with a ratio of 0.5 gives
            // 1. The copies made in Refresh start from this scale.
            model->SetLocalScale(model->GetLocalScale() * ratio);
            model->SetActive(false);
            present->m_Template = model;
            present->bInit(true);
        },
        [] { engine::LogError(std::string("Load prefab failed! ") + UI_Video3D::NAME); });
}

VideoLocationData* GISVideoPresent::Location(size_t index) const
{
    // Null covers both a list not yet received and an index past its end, so callers have one
    // result to test.
    return m_Locations && index < m_Locations->size() ? &(*m_Locations)[index] : nullptr;
}

std::vector<const VideoLocationData*> GISVideoPresent::ShownLocations() const
{
    std::vector<const VideoLocationData*> shown;
    for (const auto& [id, index] : m_DictVideoLocationData)
        if (const VideoLocationData* location = Location(index))
            shown.push_back(location);
    return shown;
}

void GISVideoPresent::OnEnabled() { SendEvent(QEventID::RequestGisVideo, QBody()); }

void GISVideoPresent::OnDisabled()
{
    // Needs the list the indexes were made for, since the markers are reached through its entries.
    for (const auto& [id, index] : m_DictVideoLocationData)
        if (VideoLocationData* location = Location(index)) {
            if (auto* marker = dynamic_cast<UI_Video3D*>(location->panel.Get()))
                marker->Dispose();
            location->panel.Reset();
        }
    m_DictVideoLocationData.clear();
}

void GISVideoPresent::OnClosed()
{
    CancelAllLoadingRequest();
    UnRegisterEvent<&GISVideoPresent::ShowGisVideo>(QEventID::ShowGisVideo);
    UnRegisterEvent<&GISVideoPresent::OnGisVideoLoaded>(QEventID::OnGisVideoLoaded);
    UnRegisterEvent<&GISVideoPresent::MoveCameraToGisVideo>(QEventID::MoveCameraToGisVideo);
    ObjectExtension::DestroySelf(m_Template.Get());
    m_Template.Reset();
}

void GISVideoPresent::ShowGisVideo(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

void GISVideoPresent::OnGisVideoLoaded(int, QMsg* msg)
{
    auto locations = msg ? msg->Body.Share<std::vector<VideoLocationData>>() : nullptr;
    // An answer that arrives after the overlay was switched off is dropped.
    if (ClassExtention::IsNull<std::vector<VideoLocationData>>(locations.get()) || !bEnabled())
        return;
    // Removes the old markers while m_Locations is still the old list; after the exchange the old
    // indexes would be looked up in the new one.
    OnDisabled();
    m_Locations = locations;
    for (size_t i = 0; i < locations->size(); ++i) {
        const VideoLocationData& location = (*locations)[i];
        if (!location.result || location.result->video_tag_bim.empty())
            continue;
        const int id = location.result->video_id;
        // With two entries for one video_id the first keeps its place.
        if (m_DictVideoLocationData.contains(id)) {
            engine::LogError("Gis video is exists! " + std::to_string(id));
            continue;
        }
        m_DictVideoLocationData.insert(id, i);
    }
    Refresh(QBody());
}

void GISVideoPresent::Refresh(QBody)
{
    if (!m_Config)
        return;
    engine::Node* templ = m_Template.Get();
    for (const auto& [id, index] : m_DictVideoLocationData) {
        VideoLocationData* entry = Location(index);
        if (!entry || !entry->result)
            continue;
        const std::string& tag = entry->result->video_tag_bim;
        const VideoLocationData* place = nullptr;
        // The camera's tag picks the first configured location of that name; position and distance
        // come from there, the camera record from the list entry.
        for (const VideoLocationData& configured : m_Config->arrayVideoData)
            if (configured.name == tag) {
                place = &configured;
                break;
            }
        if (!place) {
            engine::LogError("Can not find camera tag " + tag);
            continue;
        }
        // Without a loaded template no camera can be placed, so the whole pass ends.
        if (!templ)
            return;
        engine::Node* copy = engine::Instantiate(*templ);
        copy->SetPosition(place->position);
        copy->SetActive(true);
        auto* marker = XCommonUtility::BindComponentAutomatically<UI_Video3D>(copy);
        if (!marker) {
            // A copy without its component could not be found again through entry->panel, so it
            // goes at once.
            ObjectExtension::DestroySelf(copy);
            continue;
        }
        // The marker gets its own copy of the record, independent of later changes to the list.
        marker->Initialize(std::make_shared<QueryYsyVideoListResult>(*entry->result), place->distance);
        entry->panel = marker;
    }
}

void GISVideoPresent::MoveCameraToGisVideo(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(id))
        return;
    // Looks among the indexed cameras, so one with an empty tag is reported as not found.
    const size_t* index = m_DictVideoLocationData.get(*id);
    const VideoLocationData* location = index ? Location(*index) : nullptr;
    if (!location) {
        engine::LogError("VideoLocationData is not found! " + std::to_string(*id));
        return;
    }
    SendEvent(QEventIDCamera::MoveCameraToPositionZoom, GisOverlaySupport::FlightTo(*location));
}
