#pragma once
// The sub-project summary label: stands at the chosen sub-project, faces the camera and lists
// each component type with its total, done and remaining amounts.

#include "BridgeRecords.h"
#include "UI_BIMSummary3D.h"

#include <memory>
#include <string>

// A sub-project's progress record and where its label stands.
struct UI_BIMBridge3DData : UIPanelData {
    QueryBridgeBimSchemeResult result;
    BIMBridgeLocationData locationData;
};

class UI_BIMBridge3D : public UI_BIMSummary3D {
public:
    static inline const std::string NAME = "UI_BIMBridge3D";
    static constexpr glm::vec3 DEFAULT_SCALE { 0.05f, 0.05f, 0.05f };

    void ClearUIComponents() override;
    void OnSystemLanguageChanged(LanguageId) override { Refresh(m_Data); }
    void Refresh(const std::shared_ptr<UI_BIMBridge3DData>& uiData);

    // "{0}\t：{1}\t{2}" with the amount rounded to 3 decimals.
    static std::string Row(const std::string& label, float amount, const std::string& unit);
    const std::shared_ptr<UI_BIMBridge3DData>& Data() const { return m_Data; }

private:
    std::shared_ptr<UI_BIMBridge3DData> m_Data;
};
