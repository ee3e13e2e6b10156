#pragma once
// The tool bar's present: once the plane collider is in and the terrain present has told the path
// and terrain heights (19046), it opens the tool bar and sets up its plane-height bar.

#include "UI_BuildingOptions.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <glm/vec2.hpp>

class SimBuildingOptionsPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;
    // Rewires the plane-height bar and sets it to path height / terrain height (0 without terrain height).
    void OnEnabled() override;
    void OnDisabled() override { }
    void OnClosed() override { }

    UI_BuildingOptions* Panel() const { return m_Panel.Get(); }
    const glm::vec2& RangeY() const { return m_RangeY; }
    // The bar's start value: x / y, or 0 when y is 0.
    static float HeightRatio(const glm::vec2& rangeY);

private:
    void InitializeBuildingOptionPanel(int, QMsg* msg);

    engine::Handle<UI_BuildingOptions> m_Panel;
    glm::vec2 m_RangeY { 0.0f };
    bool m_bPanelRequested = false;
};
