/*
 * Builds a label in the scene by copying two inactive templates, an item and a text row. OnInit
 * has to run first to park the templates under the label's root; AddSummary then copies an item
 * into the grid and passes its content node to a callback, which adds rows through AddContent. The
 * item copies are recorded so that Reset can remove them while the templates stay for the next
 * build.
 */
#include "UI_BIMSummary3D.h"

#include "LocationList.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"

void UI_BIMSummary3D::ClearUIComponents()
{
    LayoutGroup_Progress.Reset();
    Progress.Reset();
    Text_Content.Reset();
    Image_Finish.Reset();
    Image_Unfinish.Reset();
}

void UI_BIMSummary3D::OnInit(std::shared_ptr<IUIData>)
{
    engine::Node* node = GetNode();
    // The label lives in the 3D scene, not on its UI layer.
    node->SetParent(nullptr, true);
    // The layer is set on the nodes of the subtree one by one, not just on the label's root.
    node->Walk([](engine::Node& n) { n.SetLayer(0); });
    node->SetLocalScale(DEFAULT_SCALE);
    if (engine::ui::RectTransform* item = Progress.Get()) {
        item->GetNode()->SetParent(node, false);
        item->GetNode()->SetActive(false);
    }
    if (engine::ui::Text* row = Text_Content.Get()) {
        // If the row sits inside the item template, moving it out keeps item copies from carrying
        // a stray row.
        row->GetNode()->SetParent(node, false);
        row->GetNode()->SetActive(false);
    }
}

void UI_BIMSummary3D::Reset()
{
    for (const auto& item : m_ListProgress)
        LocationList::DestroyEntry(item.Get());
    m_ListProgress.clear();
}

void UI_BIMSummary3D::AddSummary(bool isFinished, const std::function<void(engine::Node*)>& OnAddContent)
{
    engine::ui::RectTransform* item = Progress.Get();
    engine::ui::RectTransform* grid = LayoutGroup_Progress.Get();
    if (!item || !grid)
        return;
    engine::Node* copy = engine::Instantiate(*item->GetNode(), grid->GetNode());
    // Stays hidden until both marks and the content node are found, so a half-prepared item is not
    // displayed.
    copy->SetActive(false);
    // Looked up by name within the copy, since the Image_Finish handle does not point into it; the
    // node names are therefore part of the contract.
    engine::Node* finish = copy->FindChild("Image_Finish");
    if (!finish) {
        engine::LogError("Image_Finish is not found!");
        return;
    }
    engine::Node* unfinish = copy->FindChild("Image_Unfinish");
    if (!unfinish) {
        engine::LogError("Image_Unfinish is not found!");
        return;
    }
    engine::Node* content = copy->FindChild("LayoutGroup_Content");
    if (!content) {
        engine::LogError("LayoutGroup_Content is not found!");
        return;
    }
    finish->SetActive(isFinished);
    unfinish->SetActive(!isFinished);
    copy->SetActive(true);
    // Recorded before the callback runs, so Reset reaches the item even when no row is added.
    m_ListProgress.emplace_back(copy);
    if (OnAddContent)
        OnAddContent(content);
}

void UI_BIMSummary3D::AddContent(const std::string& text, engine::Node* parent)
{
    engine::ui::Text* row = Text_Content.Get();
    // Empty text adds no row at all, not a blank one.
    if (text.empty() || !row || !parent)
        return;
    engine::Node* copy = engine::Instantiate(*row->GetNode(), parent);
    LocationList::SetPlainText(copy->GetComponent<engine::ui::Text>(), text);
    copy->SetActive(true);
}
