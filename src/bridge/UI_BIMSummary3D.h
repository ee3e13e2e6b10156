/*
 * Offers derived labels a small building kit: call Reset, then AddSummary for each item, and
 * AddContent from within its callback. Closing the panel also goes through Reset, while showing
 * and hiding do nothing extra.
 */
#pragma once
// Base of the world-space summary labels: a grid of items, each with a finished or unfinished
// mark and a column of text rows.

#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

class UI_BIMSummary3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_BIMSummary3D";
    // A constant of the same name in a derived class hides this one without replacing it, so the
    // base OnInit still applies 0.008.
    static constexpr glm::vec3 DEFAULT_SCALE { 0.008f, 0.008f, 0.008f };

    engine::Handle<engine::ui::RectTransform> LayoutGroup_Progress;
    engine::Handle<engine::ui::RectTransform> Progress;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Image> Image_Finish;
    engine::Handle<engine::ui::Image> Image_Unfinish;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    // Reset is virtual, so a derived override also runs on close.
    void OnClose() override { Reset(); }
    virtual void Reset();
    virtual void AddSummary(bool isFinished, const std::function<void(engine::Node*)>& OnAddContent);
    virtual void AddContent(const std::string& text, engine::Node* parent);

    const std::vector<engine::Handle<engine::Node>>& Items() const { return m_ListProgress; }

protected:
    // Lists the item copies only; the text rows hang beneath them and are not tracked.
    std::vector<engine::Handle<engine::Node>> m_ListProgress;
};
