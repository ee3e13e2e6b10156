#pragma once
// The site cameras of the GIS: one marker per listed camera whose tag names a configured
// location. On by default; 9029 switches, 9031 reloads, 9032 flies the camera to one.

#include "GisConfig.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Node;
}

class GISVideoPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    // The placement pass over the shown cameras.
    void Refresh(QBody data) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    // The shown cameras by video_id, in insertion order.
    std::vector<const VideoLocationData*> ShownLocations() const;

private:
    void ShowGisVideo(int, QMsg* msg);
    void OnGisVideoLoaded(int, QMsg* msg);
    void MoveCameraToGisVideo(int, QMsg* msg);
    VideoLocationData* Location(size_t index) const;

    std::shared_ptr<GisConfig> m_Config;
    engine::Handle<engine::Node> m_Template;
    // The configuration's locations (shared with the GIS manager) and the shown ones by index.
    std::shared_ptr<std::vector<VideoLocationData>> m_Locations;
    OrderedMap<int, size_t> m_DictVideoLocationData;
};
