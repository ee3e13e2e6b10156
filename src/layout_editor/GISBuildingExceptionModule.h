/*
 * Declares the two sides of the join, exceptions keyed by exception id and buildings keyed by
 * building id, together with the marker template and the scale parameters that travel with each
 * refresh.
 */
#pragma once
// The exception-marker module of the simulation view: knows every building exception and the
// placed buildings, and hands the present the exceptions whose buildings are placed.

#include "GISBuildingExceptionPresent.h"

#include "app/LayoutEditorRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class GISBuildingExceptionModule : public QViewModuleBase {
public:
    using BuildingException = GISBuildingExceptionPresentData::BuildingException;
    using Building = GISBuildingExceptionPresentData::Building;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void Initialize() override;
    void Dispose() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    const std::map<int, BuildingException>& BuildingExceptionDic() const { return m_BuildingExceptionDic; }
    const std::map<int, Building>& BuildingDic() const { return *m_BuildingDic; }

private:
    void RefreshBuildingState(int, QMsg* msg);
    void EnterBuildingEditorMode(int, QMsg* msg);
    void CollectBuildingItemData(int, QMsg*) { }
    void RefreshPresentWith(std::vector<BuildingException> list);

    // One building may own several entries, and the first record of an id stays.
    std::map<int, BuildingException> m_BuildingExceptionDic;
    // Created with the module and shared with present data, so change its contents rather than
    // replace the pointer.
    std::shared_ptr<std::map<int, Building>> m_BuildingDic = std::make_shared<std::map<int, Building>>();
    // Filled under build_identity and read by the present under BuildingBimName.
    std::shared_ptr<OrderedMap<std::string, UIGroupParam>> m_UIParamDic
        = std::make_shared<OrderedMap<std::string, UIGroupParam>>();
    // Empty until its condition delivers a node; the present draws no marker without it.
    engine::Handle<engine::Node> m_UITemplet;
};
