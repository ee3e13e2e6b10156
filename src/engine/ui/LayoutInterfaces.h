#pragma once
// What the layout system asks of components: sizes a layout element reports (min, preferred,
// flexible per axis; -1 = not reported) and controllers that set the sizes and positions of rects.

namespace engine::ui {

struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controllers of their children's rects (layout groups).
struct ILayoutGroup : ILayoutController {};
// Controllers of their own rect (size fitters).
struct ILayoutSelfController : ILayoutController {};
// Elements skipped by the groups of their parent.
struct ILayoutIgnorer {
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine::ui
