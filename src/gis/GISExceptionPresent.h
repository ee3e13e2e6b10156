#pragma once
// The geology warnings of the GIS: one pulsing marker per warned prediction, placed on its
// tunnel's path at the middle of the predicted stretch. Reloads on 9026, adds one on 9027, flies
// the camera to one on 9028; off by default (9024 switches).

#include "BIMExceptionLocationData.h"
#include "GisConfig.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>

namespace engine {
class Node;
}

class GISExceptionPresent : public QViewModulePresentEnabledBase {
public:
    using ExceptionDict = OrderedMap<int, BIMExceptionLocationData>;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    // The placement pass over the entries that have no marker yet.
    void Refresh(QBody data) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    const ExceptionDict& DictExceptionLocationData() const { return m_DictExceptionLocationData; }

private:
    void ShowGisException(int, QMsg* msg);
    void OnGisExceptionLoaded(int, QMsg* msg);
    void AddGisException(int, QMsg* msg);
    void MoveCameraToGisException(int, QMsg* msg);
    void Add(const QueryTunnelGeologyPredictSituationInfoResult& record);
    void PlacementPass();

    std::shared_ptr<GisConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRoot;
    engine::Handle<engine::Node> m_Template;
    ExceptionDict m_DictExceptionLocationData;
};
