/*
 * Keeps a list of options with a chosen index, mirrors the choice in a caption, and builds a
 * temporary popup from a template node. Show creates a blocker and a copy of the template whose
 * toggles call SetValue and then Hide; Hide destroys both, so a popup lives for one opening. The
 * option methods change m_Options and m_OptionTexts together and end in RefreshShownValue. They do
 * not rebuild a list that is already open.
 */
#include "Dropdown.h"

#include "Button.h"
#include "Canvas.h"
#include "GraphicRaycaster.h"
#include "Toggle.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace engine::ui {

// Fills m_Options from the plain texts, without images, the first time they are needed. Later
// edits made directly to m_OptionTexts go unnoticed, because m_OptionsRead stays true.
void Dropdown::SyncOptions() const
{
    if (m_OptionsRead)
        return;
    m_OptionsRead = true;
    m_Options.clear();
    for (const auto& t : m_OptionTexts)
        m_Options.push_back({ t, nullptr });
}

const std::vector<OptionData>& Dropdown::options() const
{
    SyncOptions();
    return m_Options;
}

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    // Marks the options as read, or the next SyncOptions would replace them with text-only entries
    // and lose the images.
    m_OptionsRead = true;
    m_Options = std::move(options);
    m_OptionTexts.clear();
    for (const auto& o : m_Options)
        m_OptionTexts.push_back(o.text);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    SyncOptions();
    for (const auto& t : texts) {
        m_Options.push_back({ t, nullptr });
        m_OptionTexts.push_back(t);
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    // Pending texts are read before appending; a sync after it would rebuild the list from the
    // texts and drop the new images.
    SyncOptions();
    for (const auto& o : options) {
        m_Options.push_back(o);
        m_OptionTexts.push_back(o.text);
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    m_OptionsRead = true;
    m_Options.clear();
    m_OptionTexts.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v)
{
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v)
{
    Set(v, false);
}

// Clamps to the options: with three of them, 7 becomes 2 and -1 becomes 0. With no options, or
// when the clamped value is the current one, nothing is refreshed or sent. The value is stored
// before the event, so listeners already read the new one.
void Dropdown::Set(int v, bool notify)
{
    const auto& opts = options();
    if (opts.empty())
        return;
    v = std::clamp(v, 0, int(opts.size()) - 1);
    if (v == m_Value)
        return;
    m_Value = v;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(m_Value);
}

void Dropdown::RefreshShownValue()
{
    const auto& opts = options();
    // An index outside the options, as after SetOptions with a shorter list, shows an empty
    // caption and no image; m_Value itself is kept.
    const OptionData* shown = m_Value >= 0 && size_t(m_Value) < opts.size() ? &opts[size_t(m_Value)] : nullptr;
    if (Text* caption = captionText.Get(*this))
        caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get(*this)) {
        image->SetSprite(shown ? shown->image : nullptr);
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Awake()
{
    Selectable::Awake();
}

void Dropdown::Start()
{
    Selectable::Start();
    if (RectTransform* t = m_Template.Get(*this))
        t->GetNode()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable()
{
    // The blocker hangs under the root canvas and the list under the template's parent, so both
    // have to be removed explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e)
{
    (void)e;
    Show();
}

std::vector<Toggle*> Dropdown::Items() const
{
    std::vector<Toggle*> out;
    for (const auto& h : m_Items)
        if (Toggle* t = h.Get())
            out.push_back(t);
    return out;
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    RectTransform* templ = m_Template.Get(*this);
    Canvas* root = Canvas::Of(GetNode());
    if (!templ || !root)
        return;
    root = root->RootCanvas();
    Node* templNode = templ->GetNode();
    Toggle* itemTemplate = templNode->GetComponentInChildren<Toggle>(true);
    if (!itemTemplate) {
        LogError("The dropdown template has no item toggle.", GetNode()->GetName());
        return;
    }
    // The item's path within the template finds the same item in the copy made below.
    std::string itemPath = RelativePath(templNode, itemTemplate->GetNode());

    // a blocker over the whole canvas closes the list when pressed
    World& world = GetWorld();
    Node* blocker = world.CreateNode("Blocker", root->GetNode());
    RectTransform::Ensure(blocker)->Stretch();
    Canvas* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    // One below the list's 30000, so the blocker sorts under the list.
    blockerCanvas->sortingOrder = 29999;
    blocker->AddComponent<GraphicRaycaster>();
    blocker->AddComponent<Image>()->SetColor(Colors::Clear);
    // The listeners hold a handle instead of a raw pointer, so a press after the dropdown is gone
    // does nothing.
    Handle<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener(*this, [self] {
        if (Dropdown* d = self.Get())
            d->Hide();
    });
    m_Blocker = Handle<Node>(blocker);

    Node* list = Instantiate(*templNode, templNode->GetParent(), false);
    list->SetName("Dropdown List");
    Canvas* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = 30000;
    list->AddComponent<GraphicRaycaster>();
    // Stored before the item lookup, so that Hide can remove the half-built popup if the lookup
    // fails.
    m_List = Handle<Node>(list);
    Node* item = ResolveRelativePath(list, itemPath);
    if (!item) {
        Hide();
        return;
    }
    // The copied item stays in the list as the inactive pattern for the rows.
    item->SetActive(false);
    RectTransform* itemRect = RectTransform::Ensure(item);
    float itemHeight = itemRect->rect().height;
    const auto& opts = options();
    m_Items.clear();
    for (size_t i = 0; i < opts.size(); ++i) {
        Node* copy = Instantiate(*item, item->GetParent(), false);
        copy->SetName("Item " + std::to_string(i) + ": " + opts[i].text);
        RectTransform* rt = RectTransform::Ensure(copy);
        glm::vec2 p = rt->anchoredPosition();
        // Rows run down from the item's own place: with a height of 20 and a start of -10, row 2
        // sits at -50.
        p.y = itemRect->anchoredPosition().y - itemHeight * float(i);
        rt->SetAnchoredPosition(p);
        // The label path starts at the template node, so it is resolved in the list, turned into a
        // path below the item, and looked up again in this row.
        if (!itemText.empty())
            if (Node* labelNode = ResolveRelativePath(list, itemText))
                if (Node* mirrored = ResolveRelativePath(copy, RelativePath(item, labelNode)))
                    if (Text* label = mirrored->GetComponent<Text>())
                        label->SetText(opts[i].text);
        if (!itemImage.empty() && opts[i].image)
            if (Node* imageNode = ResolveRelativePath(list, itemImage))
                if (Node* mirrored = ResolveRelativePath(copy, RelativePath(item, imageNode)))
                    if (Image* image = mirrored->GetComponent<Image>())
                        image->SetSprite(opts[i].image);
        copy->SetActive(true);
        Toggle* toggle = copy->GetComponent<Toggle>();
        // Set without notifying and before the listener is added, so opening the list chooses
        // nothing.
        toggle->SetIsOnWithoutNotify(int(i) == m_Value);
        int index = int(i);
        // A toggle turning off is ignored: it neither changes the value nor closes the list.
        toggle->onValueChanged.AddListener(*this, [self, index](bool on) {
            Dropdown* d = self.Get();
            if (!d || !on)
                return;
            d->SetValue(index);
            d->Hide();
        });
        m_Items.emplace_back(toggle);
    }
    // the content grows to hold every item
    if (Node* content = item->GetParent())
        if (RectTransform* crt = RectTransform::Of(content)) {
            glm::vec2 size = crt->sizeDelta();
            // Five options with a height of 20 give 100; the width stays as it was.
            size.y = itemHeight * float(opts.size());
            crt->SetSizeDelta(size);
        }
    list->SetActive(true);
}

// Copes with a closed or half-built popup, since each handle is checked on its own. Resetting
// m_List makes IsExpanded false, which lets Show run again.
void Dropdown::Hide()
{
    if (Node* list = m_List.Get())
        GetWorld().Destroy(list);
    if (Node* blocker = m_Blocker.Get())
        GetWorld().Destroy(blocker);
    m_List.Reset();
    m_Blocker.Reset();
    m_Items.clear();
}

} // namespace engine::ui
