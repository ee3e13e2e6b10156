#pragma once
// A sprite (or a plain colour when there is none) drawn simple, 9-sliced or filled by an amount
// (horizontal, vertical or radial). With an alpha threshold above 0 a pointer hits only where the
// sprite's alpha reaches it.

#include "Graphic.h"
#include "Sprite.h"

#include <string>

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Start = 0, End = 1 };

class Image : public Graphic {
public:
    // prefab fields: "sprite" (a resource name), "type", "fillMethod", "fillAmount", "fillOrigin",
    // "fillClockwise", "preserveAspect", "fillCenter", "alphaHitTestMinimumThreshold"
    std::string m_SpriteName;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    float alphaHitTestMinimumThreshold = 0.0f;

    const std::shared_ptr<Sprite>& sprite() const;
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType type() const { return m_Type; }
    void SetType(ImageType t);
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    void SetFillOrigin(int origin);
    void SetFillClockwise(bool clockwise);
    void SetPreserveAspect(bool preserve);
    // Sets the rect's size to the sprite's pixel size.
    void SetNativeSize();

    std::shared_ptr<Texture> mainTexture() const override;
    bool Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const override;
    float preferredWidth() override;
    float preferredHeight() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    mutable std::shared_ptr<Sprite> m_Sprite;
    mutable std::string m_LoadedName;
};

} // namespace engine::ui
