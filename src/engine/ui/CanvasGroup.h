#pragma once
// Alpha, ray-cast blocking and interactability for a UI subtree. Groups multiply down the tree
// until one that ignores its parents.

#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float m_Alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool ignoreParentGroups = false;

    float alpha() const { return m_Alpha; }
    void SetAlpha(float alpha);

    // Product of the alphas of the groups on node and its parents (up to one ignoring its parents).
    static float GroupAlpha(const Node* node);
    static bool BlocksRaycasts(const Node* node);
    static bool Interactable(const Node* node);
};

} // namespace engine::ui
