#pragma once
// Runs the layout of a subtree: sizes bottom-up and rects top-down, horizontal then vertical.
// Canvases run it for their trees once a frame; ForceRebuildLayoutImmediate runs it at once (so
// a panel's size is right in the same frame).

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Rebuilt by the canvas before it draws or takes pointers next.
    static void MarkLayoutForRebuild(RectTransform& rect);
};

} // namespace engine::ui
