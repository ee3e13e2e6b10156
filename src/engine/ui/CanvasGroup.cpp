/*
 * Answers what the canvas groups from a node upward add up to: a product of alphas, and two flags
 * where a single false wins. The three queries share one climb toward the root and differ in their
 * callback, whose false result ends it.
 */
#include "CanvasGroup.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha)
{
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
    // The enabled groups from node up, until one ignores its parents; stops early when f says so.
    template <class F>
    void WalkGroups(const Node* node, F&& f)
    {
        bool done = false;
        for (const Node* n = node; n && !done; n = n->GetParent())
            n->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
                // A group that ignores its parents still counts itself: 0.5 below 0.8 gives 0.4,
                // or 0.5 if the lower group ignores its parents.
                if (!done && g->IsEnabled())
                    done = !f(*g) || g->ignoreParentGroups;
            });
    }
} // namespace

float CanvasGroup::GroupAlpha(const Node* node)
{
    float alpha = 1.0f;
    WalkGroups(node, [&](const CanvasGroup& g) {
        alpha *= g.m_Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const Node* node)
{
    bool blocks = true;
    WalkGroups(node, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::Interactable(const Node* node)
{
    bool interactable = true;
    WalkGroups(node, [&](const CanvasGroup& g) { return interactable = g.interactable; });
    return interactable;
}

} // namespace engine::ui
