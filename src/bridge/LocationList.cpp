/*
 * Creates, removes, slides and measures list entries for the side panels. A panel copies its
 * template with AddEntry, fills the returned texts and activates the copy itself. Only Slide holds
 * state, the shown flag and the running tween; the other functions work on the nodes they are
 * given.
 */
#include "LocationList.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITween.h"

#include <utility>
#include <vector>

bool LocationList::AddEntry(engine::Node& entryTemplate, engine::Node& parent, Entry& entry)
{
    engine::Node* copy = engine::Instantiate(entryTemplate, &parent);
    copy->SetName(entryTemplate.GetName());
    // Hidden until the caller has filled and wired it, so a copy that fails below never shows.
    copy->SetActive(false);
    // Cleared first, so after an early return the fields not yet found are null, not left over
    // from an earlier entry.
    entry = Entry {};
    entry.node = copy;
    entry.toggle = copy->GetComponent<engine::ui::Toggle>();
    entry.selected = copy->FindChild("Image_Selected");
    if (!entry.selected) {
        engine::LogError("Image_Selected is not found!");
        return false;
    }
    engine::Node* name = entry.selected->FindChild("Text_Name");
    entry.name = name ? name->GetComponent<engine::ui::Text>() : nullptr;
    if (!entry.name) {
        engine::LogError("Text_Name is not found!");
        return false;
    }
    engine::Node* content = entry.selected->FindChild("Text_Content");
    entry.content = content ? content->GetComponent<engine::ui::Text>() : nullptr;
    if (!entry.content) {
        engine::LogError("Text_Content is not found!");
        return false;
    }
    return true;
}

void LocationList::DestroyEntry(engine::Node* entry)
{
    if (!entry)
        return;
    entry->SetActive(false);
    entry->SetParent(nullptr, false);
    entry->GetWorld().Destroy(entry);
}

void LocationList::DestroyEntries(engine::Node* parent)
{
    if (!parent)
        return;
    // Walks a copy of the child list, because DestroyEntry detaches each child while the loop
    // runs.
    const std::vector<engine::Node*> children = parent->Children();
    for (engine::Node* child : children)
        DestroyEntry(child);
}

void LocationList::Slide::Set(
    bool show, engine::ui::RectTransform* location, engine::ui::Button* buttonShow, engine::ui::Button* buttonHide)
{
    // shown starts as true, so a first call with true returns here and leaves position and buttons
    // alone.
    if (show == shown)
        return;
    shown = show;
    // Stops a slide still running, so two tweens never pull the same x in opposite directions.
    tweener.Kill();
    if (location) {
        const glm::vec2 position = location->anchoredPosition();
        tweener = engine::ui::UITween::AnchoredPosition(
            location, { show ? POSITION_SHOW : POSITION_HIDE, position.y }, DURATION_ANIM);
    }
    if (buttonShow)
        buttonShow->GetNode()->SetActive(!show);
    if (buttonHide)
        buttonHide->GetNode()->SetActive(show);
}

void LocationList::Slide::BindButtons(
    engine::ui::Button* buttonShow, engine::ui::Button* buttonHide, const std::function<void(bool)>& action)
{
    for (auto [button, show] : { std::pair { buttonShow, true }, std::pair { buttonHide, false } })
        if (button) {
            // Clearing first lets a panel bind again on a later init without running the action
            // twice per click.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([action, value = show] { action(value); });
        }
}

float LocationList::GetPositionRatio(const engine::Node* node)
{
    const engine::Node* parent = node ? node->GetParent() : nullptr;
    // Also keeps the division below from dividing by zero. The third of five siblings gives 2 / 4
    // = 0.5, the last gives 1.
    if (!parent || parent->ChildCount() <= 1)
        return 0.0f;
    return float(node->GetSiblingIndex()) / float(parent->ChildCount() - 1);
}

void LocationList::SetHeight(engine::Node* entry, float height)
{
    if (engine::ui::RectTransform* rect = entry ? engine::ui::RectTransform::Of(entry) : nullptr)
        rect->SetSizeDelta({ rect->sizeDelta().x, height });
}

void LocationList::SetPlainText(engine::ui::Text* text, std::string value)
{
    if (!text)
        return;
    text->SetSupportRichText(false);
    text->SetText(std::move(value));
}
