/*
 * Ties the UI component types to the names used for them in data. RegisterUIClasses enters each
 * class under a string with its base class, then binds JSON keys to its data members through
 * member pointers. The ReadJsonValue and WriteJsonValue pairs above it convert two structured
 * values, ColorBlock and RectOffset, that need their own JSON shape. Both registries are
 * process-wide instances, so the call has to come before anything looks up a UI class or field by
 * name. Bases are registered ahead of the classes derived from them, and new entries should keep
 * that order.
 */
#include "UIClasses.h"

#include "BaseMeshEffect.h"
#include "Button.h"
#include "Canvas.h"
#include "CanvasGroup.h"
#include "CanvasScaler.h"
#include "ContentSizeFitter.h"
#include "Dropdown.h"
#include "EventTrigger.h"
#include "GraphicRaycaster.h"
#include "GridLayoutGroup.h"
#include "HorizontalOrVerticalLayoutGroup.h"
#include "Image.h"
#include "InputField.h"
#include "LayoutElement.h"
#include "RawImage.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "ScrollRect.h"
#include "Scrollbar.h"
#include "Slider.h"
#include "Text.h"
#include "Toggle.h"
#include "UILineRenderer.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/render/Camera.h"

namespace engine::ui {

// Nested prefab values: a colour block and a padding.
bool ReadJsonValue(const nlohmann::json& j, ColorBlock& v)
{
    // Anything but an object is refused. Keys may be missing, though: a block holding only
    // "fadeDuration": 0.2 changes that one value and leaves the five colours and the multiplier as
    // v had them.
    if (!j.is_object())
        return false;
    // Parsing works on a copy, so a bad entry halfway through cannot leave v with some new colours
    // and some old ones.
    ColorBlock out = v;
    auto color = [&](const char* key, Color& c) {
        // An absent key counts as success and leaves c alone; only a key that is present but
        // unreadable gives false, which also stops the && chain below.
        auto it = j.find(key);
        return it == j.end() || engine::ReadJsonValue(*it, c);
    };
    bool ok = color("normalColor", out.normalColor) && color("highlightedColor", out.highlightedColor)
        && color("pressedColor", out.pressedColor) && color("selectedColor", out.selectedColor)
        && color("disabledColor", out.disabledColor);
    // The engine:: prefix matters here: the ReadJsonValue overloads declared in engine::ui hide
    // the outer ones from plain lookup, and a float argument does not bring the engine namespace
    // back in.
    if (auto it = j.find("colorMultiplier"); it != j.end())
        ok = ok && engine::ReadJsonValue(*it, out.colorMultiplier);
    if (auto it = j.find("fadeDuration"); it != j.end())
        ok = ok && engine::ReadJsonValue(*it, out.fadeDuration);
    // v is assigned only after all the present keys have been read, so false always means v is
    // unchanged.
    if (ok)
        v = out;
    return ok;
}
nlohmann::json WriteJsonValue(const ColorBlock& v)
{
    // Each inner brace pair starts with a string, which makes nlohmann::json build an object
    // instead of an array. The seven keys must match the ones looked up in ReadJsonValue, since a
    // misspelt key would be taken there as absent and pass without an error.
    return { { "normalColor", engine::WriteJsonValue(v.normalColor) },
        { "highlightedColor", engine::WriteJsonValue(v.highlightedColor) },
        { "pressedColor", engine::WriteJsonValue(v.pressedColor) },
        { "selectedColor", engine::WriteJsonValue(v.selectedColor) },
        { "disabledColor", engine::WriteJsonValue(v.disabledColor) }, { "colorMultiplier", v.colorMultiplier },
        { "fadeDuration", v.fadeDuration } };
}
bool ReadJsonValue(const nlohmann::json& j, RectOffset& v)
{
    // A RectOffset is stored as a bare array of exactly four integers. Unlike the colour block it
    // cannot be partial: three or five values return false and leave v untouched.
    std::vector<int> values;
    if (!engine::ReadJsonValue(j, values) || values.size() != 4)
        return false;
    // The values are placed by position, so this relies on RectOffset taking them in the order the
    // writer below emits: left, right, top, bottom.
    v = { values[0], values[1], values[2], values[3] };
    return true;
}
nlohmann::json WriteJsonValue(const RectOffset& v)
{
    // Left 10, right 20, top 5 and bottom 0 come out as [10, 20, 5, 0]. Changing this order would
    // silently swap sides in data that is already saved.
    return nlohmann::json::array({ v.left, v.right, v.top, v.bottom });
}

void RegisterUIClasses()
{
    // Later calls return at once. The flag is set before the first registration, so a nested call
    // returns too. It is a plain bool without a lock, so the first call belongs on one thread.
    static bool done = false;
    if (done)
        return;
    done = true;
    ClassRegistry& r = ClassRegistry::Instance();
    ClassFields& f = ClassFields::Instance();
    // Component is the root of the hierarchy and the one entry registered without a base.
    r.Register<Component>("Component");

    r.Register<RectTransform, Component>("RectTransform");
    // The Add calls name no class themselves; the member pointer carries it. For an inherited
    // member C++ gives the pointer the type of the declaring class, so bind a field under the
    // class that declares it.
    f.Add("anchorMin", &RectTransform::m_AnchorMin)
        .Add("anchorMax", &RectTransform::m_AnchorMax)
        .Add("pivot", &RectTransform::m_Pivot)
        .Add("anchoredPosition", &RectTransform::m_AnchoredPosition)
        .Add("sizeDelta", &RectTransform::m_SizeDelta);

    r.Register<RendererComponent, Component>("RendererComponent");
    r.Register<Canvas, RendererComponent>("Canvas");
    // UISystem::Canvases sorts by the last two: a nested canvas uses its own sortingOrder only
    // when overrideSorting is set, otherwise that of its root canvas.
    f.Add("renderMode", &Canvas::renderMode)
        .Add("worldCamera", &Canvas::worldCamera)
        .Add("planeDistance", &Canvas::planeDistance)
        .Add("sortingOrder", &Canvas::sortingOrder)
        .Add("overrideSorting", &Canvas::overrideSorting);
    r.Register<CanvasScaler, Component>("CanvasScaler");
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Add("scaleFactor", &CanvasScaler::scaleFactor)
        .Add("referenceResolution", &CanvasScaler::referenceResolution)
        .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    r.Register<CanvasGroup, Component>("CanvasGroup");
    f.Add("alpha", &CanvasGroup::m_Alpha)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    r.Register<GraphicRaycaster, Component>("GraphicRaycaster");
    f.Add("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);

    r.Register<Graphic, Component>("Graphic");
    // These three are bound once on Graphic instead of being repeated under Image, RawImage, Text
    // and UILineRenderer, which all name Graphic as their base.
    f.Add("color", &Graphic::m_Color).Add("raycastTarget", &Graphic::raycastTarget).Add("maskable", &Graphic::maskable);
    r.Register<Image, Graphic>("Image");
    // The key is the contract with the data, not the member name: "sprite" fills m_SpriteName
    // here, as "font" fills m_FontName under Text. A member can be renamed freely, but changing a
    // key cuts off existing prefabs.
    f.Add("sprite", &Image::m_SpriteName)
        .Add("type", &Image::m_Type)
        .Add("fillMethod", &Image::m_FillMethod)
        .Add("fillAmount", &Image::m_FillAmount)
        .Add("fillOrigin", &Image::m_FillOrigin)
        .Add("fillClockwise", &Image::m_FillClockwise)
        .Add("preserveAspect", &Image::m_PreserveAspect)
        .Add("fillCenter", &Image::m_FillCenter)
        .Add("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    r.Register<RawImage, Graphic>("RawImage");
    f.Add("texture", &RawImage::m_TextureName).Add("uvRect", &RawImage::m_UVRect);
    r.Register<Text, Graphic>("Text");
    f.Add("text", &Text::m_Text)
        .Add("fontSize", &Text::m_FontSize)
        .Add("alignment", &Text::m_Alignment)
        .Add("horizontalOverflow", &Text::m_HorizontalOverflow)
        .Add("verticalOverflow", &Text::m_VerticalOverflow)
        .Add("lineSpacing", &Text::m_LineSpacing)
        .Add("supportRichText", &Text::m_RichText)
        .Add("fontStyle", &Text::m_FontStyle)
        .Add("font", &Text::m_FontName);
    r.Register<UILineRenderer, Graphic>("UILineRenderer");
    // A store through a member pointer runs no setter. SetPoints and its siblings also call
    // SetVerticesDirty; writing m_Points through this binding does not, so code that changes a
    // live line this way must mark it dirty itself.
    f.Add("points", &UILineRenderer::m_Points)
        .Add("lineThickness", &UILineRenderer::m_LineThickness)
        .Add("relativeSize", &UILineRenderer::m_RelativeSize)
        .Add("bezierMode", &UILineRenderer::m_BezierMode)
        .Add("bezierSegmentsPerCurve", &UILineRenderer::m_BezierSegmentsPerCurve)
        .Add("lineList", &UILineRenderer::m_LineList);
    r.Register<RectMask2D, Component>("RectMask2D");
    f.Add("padding", &RectMask2D::padding);
    r.Register<Mask, Component>("Mask");
    f.Add("showMaskGraphic", &Mask::showMaskGraphic);
    r.Register<BaseMeshEffect, Component>("BaseMeshEffect");
    r.Register<Shadow, BaseMeshEffect>("Shadow");
    f.Add("effectColor", &Shadow::effectColor)
        .Add("effectDistance", &Shadow::effectDistance)
        .Add("useGraphicAlpha", &Shadow::useGraphicAlpha);
    // Outline adds no keys of its own; its effect settings are the ones bound on Shadow, its
    // registered base.
    r.Register<Outline, Shadow>("Outline");

    r.Register<EventTrigger, Component>("EventTrigger");
    r.Register<Selectable, Component>("Selectable");
    // The key "interactable" is also bound on CanvasGroup, to a different member. Keys have
    // meaning only together with their class.
    f.Add("interactable", &Selectable::m_Interactable)
        .Add("transition", &Selectable::transition)
        .Add("targetGraphic", &Selectable::targetGraphic)
        .Add("colors", &Selectable::colors);
    r.Register<Button, Selectable>("Button");
    r.Register<Toggle, Selectable>("Toggle");
    f.Add("isOn", &Toggle::m_IsOn).Add("graphic", &Toggle::graphic).Add("group", &Toggle::m_GroupRef);
    r.Register<ToggleGroup, Component>("ToggleGroup");
    f.Add("allowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
    r.Register<Slider, Selectable>("Slider");
    // The range and the value are bound as separate raw members, so storing "value" this way does
    // not clamp it to minValue and maxValue or round it for wholeNumbers.
    f.Add("fillRect", &Slider::fillRect)
        .Add("handleRect", &Slider::handleRect)
        .Add("direction", &Slider::m_Direction)
        .Add("minValue", &Slider::m_MinValue)
        .Add("maxValue", &Slider::m_MaxValue)
        .Add("wholeNumbers", &Slider::m_WholeNumbers)
        .Add("value", &Slider::m_Value);
    r.Register<Scrollbar, Selectable>("Scrollbar");
    f.Add("handleRect", &Scrollbar::handleRect)
        .Add("direction", &Scrollbar::m_Direction)
        .Add("value", &Scrollbar::m_Value)
        .Add("size", &Scrollbar::m_Size)
        .Add("numberOfSteps", &Scrollbar::m_NumberOfSteps);
    r.Register<Dropdown, Selectable>("Dropdown");
    // "template" is a C++ keyword and could not be a member name, but it is fine as a string key.
    f.Add("template", &Dropdown::m_Template)
        .Add("captionText", &Dropdown::captionText)
        .Add("captionImage", &Dropdown::captionImage)
        .Add("itemText", &Dropdown::itemText)
        .Add("itemImage", &Dropdown::itemImage)
        .Add("options", &Dropdown::m_OptionTexts)
        .Add("value", &Dropdown::m_Value);
    r.Register<InputField, Selectable>("InputField");
    // "textComponent" and "text" are different things: the first binds the textComponent member,
    // the second the m_Text string of the field itself.
    f.Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("text", &InputField::m_Text)
        .Add("contentType", &InputField::m_ContentType)
        .Add("lineType", &InputField::m_LineType)
        .Add("characterLimit", &InputField::m_CharacterLimit)
        .Add("readOnly", &InputField::readOnly)
        .Add("asteriskChar", &InputField::asteriskChar);
    // ScrollRect derives from Component, not Selectable, so keys such as "transition" and "colors"
    // are not part of it.
    r.Register<ScrollRect, Component>("ScrollRect");
    f.Add("content", &ScrollRect::content)
        .Add("viewport", &ScrollRect::viewport)
        .Add("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Add("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Add("horizontal", &ScrollRect::horizontal)
        .Add("vertical", &ScrollRect::vertical)
        .Add("movementType", &ScrollRect::movementType)
        .Add("elasticity", &ScrollRect::elasticity)
        .Add("inertia", &ScrollRect::inertia)
        .Add("decelerationRate", &ScrollRect::decelerationRate)
        .Add("scrollSensitivity", &ScrollRect::scrollSensitivity);

    r.Register<LayoutGroup, Component>("LayoutGroup");
    f.Add("padding", &LayoutGroup::padding).Add("childAlignment", &LayoutGroup::childAlignment);
    r.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    // The options shared by both directions are bound on this intermediate class, which is why the
    // horizontal and vertical groups below register no fields.
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Add("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Add("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Add("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    r.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    // The grid derives straight from LayoutGroup, so it needs its own "spacing" binding and has
    // none of the childControl or childForceExpand keys.
    f.Add("cellSize", &GridLayoutGroup::cellSize)
        .Add("spacing", &GridLayoutGroup::spacing)
        .Add("startCorner", &GridLayoutGroup::startCorner)
        .Add("startAxis", &GridLayoutGroup::startAxis)
        .Add("constraint", &GridLayoutGroup::constraint)
        .Add("constraintCount", &GridLayoutGroup::constraintCount);
    r.Register<LayoutElement, Component>("LayoutElement");
    f.Add("ignoreLayout", &LayoutElement::m_IgnoreLayout)
        .Add("minWidth", &LayoutElement::m_MinWidth)
        .Add("minHeight", &LayoutElement::m_MinHeight)
        .Add("preferredWidth", &LayoutElement::m_PreferredWidth)
        .Add("preferredHeight", &LayoutElement::m_PreferredHeight)
        .Add("flexibleWidth", &LayoutElement::m_FlexibleWidth)
        .Add("flexibleHeight", &LayoutElement::m_FlexibleHeight)
        .Add("layoutPriority", &LayoutElement::m_LayoutPriority);
    r.Register<ContentSizeFitter, Component>("ContentSizeFitter");
    f.Add("horizontalFit", &ContentSizeFitter::horizontalFit).Add("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace engine::ui
