/*
 * Ties together the loaded template, the last progress data, the display mode and the strips built
 * from them. Strips are throwaway: a change of data, mode or language builds them anew, so lasting
 * state belongs in the fields here and not in a strip.
 */
#pragma once
// Draws one strip per tunnel sub-unit on the GIS terrain (event 9020), redraws them when the
// progress or rock-level display switches (9016, 9017) and hides them during an auto-track flight
// (9090, 9091); 9018 switches the rock labels only.

#include "GisConfig.h"
#include "GISTunnelProgressConfig.h"
#include "UI_GISTunnelProgress3D.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>
#include <string>

namespace engine {
class Node;
}

class GISTunnelProgressPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody data) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;
    void OnSystemLanguageChanged(LanguageId) override;

    int FunctionControl() const { return m_FunctionControl; }
    bool ShowRockLevelText() const { return m_bShowRockLevelText; }
    const OrderedMap<std::string, engine::Handle<UI_GISTunnelProgress3D>>& DictPanel3D() const
    {
        return m_DictPanel3D;
    }
    // The record as Refresh left it: entries it rejected are removed once a pass has run.
    const std::shared_ptr<GISTunnelProgressConfig>& Data() const { return m_Data; }

private:
    void ShowGisTunnelProgress(int, QMsg* msg);
    void ShowGisTunnelRock(int, QMsg* msg);
    void ShowGisTunnelRockText(int, QMsg* msg);
    void OnGisTunnelProgressLoaded(int, QMsg* msg);
    void CameraAutoTrackStart(int, QMsg* msg);
    void CameraAutoTrackEnd(int, QMsg* msg);
    void SetFunctionBit(QMsg* msg, int bit);
    void SetFunctionControl(int value);
    void ClearPanels();

    std::shared_ptr<GisConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRoot;
    // Keyed by sub_unit_tag, one strip per tag; a handle can turn empty if its node is destroyed
    // elsewhere.
    OrderedMap<std::string, engine::Handle<UI_GISTunnelProgress3D>> m_DictPanel3D;
    std::shared_ptr<GISTunnelProgressConfig> m_Data;
    engine::Handle<engine::Node> m_Template;
    bool m_bShowRockLevelText = true;
    // Bit 1 is progress and bit 2 is rock level, so 3 shows both and 0 shows nothing.
    int m_FunctionControl = 3;
    // The mode to return to after an auto-track flight.
    int m_CachedFunctionControl = 3;
};
