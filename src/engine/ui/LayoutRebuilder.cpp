/*
 * Lays out a node's subtree in four recursive passes: Calculate then Control for the horizontal
 * axis, then both again for the vertical one. Calculate visits children before their parent,
 * Control a parent before its children, and both reach components through Each, which takes
 * enabled ones of one interface. The vertical passes come last so that heights can depend on
 * widths already set. Nothing is kept between calls.
 */
#include "LayoutRebuilder.h"

#include "LayoutInterfaces.h"
#include "RectTransform.h"

#include "engine/Node.h"

#include <functional>
#include <vector>

namespace engine::ui {

namespace {

template <class T>
void Each(Node& node, const std::function<void(T&)>& fn)
{
    // Handles are collected before any callback runs, so a callback may add or destroy components
    // without upsetting the iteration; one destroyed meanwhile resolves to null and is skipped.
    std::vector<Handle<Component>> found;
    for (const auto& c : node.Components())
        if (!c->IsDestroyed() && c->IsEnabled() && dynamic_cast<T*>(c.get()))
            found.emplace_back(c.get());
    for (const auto& h : found)
        if (Component* c = h.Get())
            fn(*dynamic_cast<T*>(c));
}

// Sizes are reported children first, so a group sums sizes already computed.
void Calculate(Node& node, bool horizontal)
{
    // An inactive node, or one without a RectTransform, cuts off its whole subtree, not just
    // itself.
    if (!node.ActiveSelf() || !RectTransform::Of(&node))
        return;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* child = node.GetChild(i); child && !child->IsDestroyed())
            Calculate(*child, horizontal);
    Each<ILayoutElement>(node, [horizontal](ILayoutElement& e) {
        if (horizontal)
            e.CalculateLayoutInputHorizontal();
        else
            e.CalculateLayoutInputVertical();
    });
}

// Rects are set parents first: a node's own size (fitters), then its children's (groups).
void Control(Node& node, bool horizontal)
{
    if (!node.ActiveSelf() || !RectTransform::Of(&node))
        return;
    auto run = [horizontal](ILayoutController& c) {
        if (horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    Each<ILayoutSelfController>(node, run);
    Each<ILayoutGroup>(node, run);
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* child = node.GetChild(i); child && !child->IsDestroyed())
            Control(*child, horizontal);
}

// Gate that spares trees without a controller the four passes. Disabled controllers count here
// too, though Control will not run them.
bool HasLayout(Node& node)
{
    bool found = false;
    for (const auto& c : node.Components())
        if (dynamic_cast<ILayoutController*>(c.get()))
            found = true;
    if (found)
        return true;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* child = node.GetChild(i); child && HasLayout(*child))
            return true;
    return false;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot)
{
    Node* node = layoutRoot.GetNode();
    if (!node || !HasLayout(*node))
        return;
    Calculate(*node, true);
    Control(*node, true);
    Calculate(*node, false);
    Control(*node, false);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    (void)rect; // canvases run their layout every update
}

} // namespace engine::ui
