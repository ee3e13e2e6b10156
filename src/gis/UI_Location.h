#pragma once
// The GIS project panel: it keeps the project's unit list and makes one world-space tag
// (UI_Location3D) per unit that has a configured tag, which the GIS camera rescales and the host
// shows and hides. The panel's own list (an organisation drop-down, one toggle per unit and the
// slide buttons) is built as well, but its object stays inactive: only the tags are seen.

#include "app/BIMConfig.h"
#include "app/TagData.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class UI_Location : public UIPanel {
public:
    static inline const std::string NAME = "UI_Location";
    static constexpr float POSITION_SHOW = 0.0f;
    static constexpr float POSITION_HIDE = -320.0f;
    static inline const std::string ALL_BID_STR = "全部标段";
    static inline const std::string LOCATION3D_STR = "UI_Location3D";

    // One drop-down entry: its title and units.
    struct LocationObject {
        std::string title;
        std::vector<QueryUnitUnionResult> items;
    };

    engine::Handle<engine::ui::Dropdown> Dropdown_Title;
    engine::Handle<engine::ui::Button> Button_Hide;
    engine::Handle<engine::ui::Button> Button_Show;
    engine::Handle<engine::ui::ScrollRect> ScrollView_Location;
    engine::Handle<engine::ui::RectTransform> Viewport;
    engine::Handle<engine::ui::RectTransform> LayoutGourp_Content;
    engine::Handle<engine::ui::Toggle> Toggle_Loaction;
    engine::Handle<engine::ui::Text> Text_Title;
    engine::Handle<engine::ui::Image> Image_Tips;
    engine::Handle<engine::ui::Scrollbar> Scrollbar;
    engine::Handle<engine::ui::Image> Image_Selected;
    engine::Handle<engine::ui::ToggleGroup> ToggleGroup_Location;
    std::shared_ptr<QueryUnitUnionResponse> m_Data;
    float durationAnim = 0.5f;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    // Keeps the unit list; with one, takes the toggle group and deactivates the panel's object.
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnOpen(std::shared_ptr<IUIData>) override { }
    // Kills the slide, cancels the pending tag loads, destroys the tags; the ratio becomes 1.
    void OnClose() override;

    // Makes the tags of the units that have one of the configuration's tags, and the list.
    void Refresh(const TagDataArray* arrayData, float tagScaleRatio);
    // Every tag whose active state differs takes bShow.
    void ShowGisLocation3D(bool bShow);
    // Rescales every tag when the ratio changed.
    void SetGisLocation3DScale(float ratio);
    // A host's show choice: from now on, tags that arrive later take it instead of their own flag.
    void SetHostShowChoice(bool bShow) { m_HostShowChoice = bShow; }
    // Lists entry index of the drop-down (0: all units).
    void ShowList(size_t index);
    void Slide(bool show);

    // State, for the tests and the benchmark.
    float TagScaleRatio() const { return tagScaleRatio; }
    float LastScaleRatio() const { return m_LastScaleRatio; }
    const glm::vec3& DefaultScale() const { return m_DefaultScale; }
    int Select() const { return m_Select; }
    bool IsShown() const { return m_bShow; }
    const std::vector<engine::Handle<engine::Node>>& Location3DObjects() const { return m_ListLocation3DObj; }
    engine::Node* LocationTag(const std::string& unitTag) const;
    size_t LoadingCount() const { return m_LoadingRequest.size(); }
    const std::vector<LocationObject>& LocationDataList() const { return m_locationDataList; }
    const std::unordered_map<std::string, int>& DictOrganID() const { return m_DictOrganID; }
    const std::unordered_map<int, int>& DictOrganIDIndex() const { return m_DictOrganIDIndex; }
    const std::unordered_map<std::string, TagData>& DictTagData() const { return m_DictTagData; }
    std::vector<engine::ui::Toggle*> ListToggles() const;

protected:
    // A tag model arrived for unit (shared with m_Data) at tag.
    void OnLocation3DLoaded(engine::Node* obj, const std::shared_ptr<QueryUnitUnionResult>& unit, const TagData& tag,
        const LoadingRequest& request);
    void AddListToggle(const QueryUnitUnionResult& unit);

    int m_Select = 0;
    float tagScaleRatio = 1.0f;
    glm::vec3 m_DefaultScale { 1.0f };
    float m_LastScaleRatio = 0.0f;
    std::vector<LoadingRequest> m_LoadingRequest;
    std::vector<engine::Handle<engine::Node>> m_ListLocation3DObj;
    std::unordered_map<std::string, TagData> m_DictTagData;
    std::unordered_map<std::string, engine::Handle<engine::Node>> m_DictLocationTag;
    std::unordered_map<std::string, int> m_DictOrganID;
    std::unordered_map<int, int> m_DictOrganIDIndex;
    bool m_bShowLocation3D = true;
    engine::Tween m_Tweener;
    bool m_bShow = true;
    std::vector<LocationObject> m_locationDataList;
    // Set once a host 1006 came in this opening.
    std::optional<bool> m_HostShowChoice;
    std::vector<engine::Handle<engine::ui::Toggle>> m_ListToggles;
};
