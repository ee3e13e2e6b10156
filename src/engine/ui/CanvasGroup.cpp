#include "CanvasGroup.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha)
{
    m_Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::GroupAlpha(const Node* node)
{
    float alpha = 1.0f;
    for (const Node* n = node; n; n = n->GetParent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled())
                continue;
            alpha *= g->m_Alpha;
            if (g->ignoreParentGroups)
                return alpha;
        }
    return alpha;
}

bool CanvasGroup::BlocksRaycasts(const Node* node)
{
    for (const Node* n = node; n; n = n->GetParent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled())
                continue;
            if (!g->blocksRaycasts)
                return false;
            if (g->ignoreParentGroups)
                return true;
        }
    return true;
}

bool CanvasGroup::Interactable(const Node* node)
{
    for (const Node* n = node; n; n = n->GetParent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled())
                continue;
            if (!g->interactable)
                return false;
            if (g->ignoreParentGroups)
                return true;
        }
    return true;
}

} // namespace engine::ui
