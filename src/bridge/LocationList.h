#pragma once
// The sliding location lists of the bridge and beam-yard side panels: copies of an entry template
// with the children "Image_Selected" / "Text_Name" / "Text_Content", the slide of the list and
// the scroll position of one entry.

#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
class RectTransform;
class Text;
class Toggle;
} // namespace ui
} // namespace engine

class LocationList {
public:
    static constexpr float POSITION_SHOW = 0.0f;
    static constexpr float POSITION_HIDE = 400.0f;
    static constexpr float DEFAULT_CONTENT_HEIGHT = 80.0f;
    static constexpr float DURATION_ANIM = 0.5f;

    struct Entry {
        engine::Node* node = nullptr;
        engine::ui::Toggle* toggle = nullptr;
        engine::Node* selected = nullptr;
        engine::ui::Text* name = nullptr;
        engine::ui::Text* content = nullptr;
    };

    // Copies the template under parent and finds its named children; a missing child is logged
    // and leaves the copy in the list, inactive (false).
    static bool AddEntry(engine::Node& entryTemplate, engine::Node& parent, Entry& entry);
    // Detaches every child at once (so layouts and sibling counts see live entries only) and
    // destroys it at the end of the frame.
    static void DestroyEntries(engine::Node* parent);
    static void DestroyEntry(engine::Node* entry);
    // Slides the list's anchored x in or out; nothing when it is already there.
    struct Slide {
        bool shown = true;
        engine::Tween tweener;
        void Set(bool show, engine::ui::RectTransform* location, engine::ui::Button* buttonShow,
            engine::ui::Button* buttonHide);
        void Kill() { tweener.Kill(); }
        // The show and hide buttons run the action with true and false.
        static void BindButtons(engine::ui::Button* buttonShow, engine::ui::Button* buttonHide,
            const std::function<void(bool)>& action);
    };
    // 0 without parent or as an only child, else the index among the siblings / (count - 1).
    static float GetPositionRatio(const engine::Node* node);
    static void SetHeight(engine::Node* entry, float height);
    // Outside text shown as it is, never as markup.
    static void SetPlainText(engine::ui::Text* text, std::string value);
};
