/*
 * Builds the mesh for a sprite or plain coloured rectangle, and answers size and hit queries from
 * the same sprite. The sprite is resolved lazily from its name and cached, so drawing, measuring
 * and raycasting all go through sprite(). Setters that alter the look store the value and call
 * SetVerticesDirty; OnPopulateMesh then reads the stored state and emits a nine-slice grid, a
 * single quad, a cropped quad or a radial fan.
 */
#include "Image.h"

#include "UIResources.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265358979f;

UIVertex V(float x, float y, const Color32& c, float u, float v)
{
    return { { x, y, 0 }, c, { u, v } };
}

// The point where a ray from the centre at angle a leaves the rect.
glm::vec2 RayToRect(const glm::vec2& centre, float a, const Rect& r)
{
    // Takes the nearest of the sides the ray heads towards. Components within 1e-6 of zero are
    // ignored: for a centre on the left edge, an upward ray whose cosine rounds to a tiny negative
    // would otherwise stop at t = 0 instead of running along the edge.
    glm::vec2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    if (d.x > 1e-6f)
        t = std::min(t, (r.x + r.width - centre.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (r.x - centre.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.y + r.height - centre.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (r.y - centre.y) / d.y);
    // Rounding can put the centre slightly outside the rect; the clamp stops the ray from going
    // backwards.
    return centre + d * std::max(t, 0.0f);
}
} // namespace

const std::shared_ptr<Sprite>& Image::sprite() const
{
    // Compares names on each call, so a direct write to m_SpriteName takes effect at the next use.
    // The name is recorded before loading, so a load that yields null is not retried until the
    // name changes.
    if (m_LoadedName != m_SpriteName) {
        m_LoadedName = m_SpriteName;
        m_Sprite = m_SpriteName.empty() ? nullptr : UIResources::LoadSprite(m_SpriteName);
    }
    return m_Sprite;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    m_Sprite = std::move(sprite);
    m_SpriteName = m_Sprite ? m_Sprite->name : std::string();
    // Marks the name as already loaded; otherwise sprite() could replace the given object with one
    // loaded by name.
    m_LoadedName = m_SpriteName;
    SetVerticesDirty();
}

void Image::SetType(ImageType t)
{
    m_Type = t;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full image does not dirty the mesh.
    if (amount == m_FillAmount)
        return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m)
{
    m_FillMethod = m;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    m_FillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    m_FillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve)
{
    m_PreserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize()
{
    if (!sprite())
        return;
    rectTransform()->SetSizeDelta({ preferredWidth(), preferredHeight() });
}

std::shared_ptr<Texture> Image::mainTexture() const
{
    if (const auto& s = sprite(); s && s->texture)
        return s->texture;
    return Texture2D::WhiteTexture();
}

float Image::preferredWidth()
{
    const auto& s = sprite();
    if (!s)
        return 0.0f;
    // Sizes are scaled to 100 pixels per unit: a 64-pixel sprite at 200 pixels per unit reports
    // 32. The floor avoids division by zero. A sliced image reports only its two borders, as its
    // middle can stretch.
    float scale = 100.0f / std::max(s->pixelsPerUnit, 1e-3f);
    return m_Type == ImageType::Sliced ? (s->border.x + s->border.z) * scale : s->rect.z * scale;
}

float Image::preferredHeight()
{
    const auto& s = sprite();
    if (!s)
        return 0.0f;
    float scale = 100.0f / std::max(s->pixelsPerUnit, 1e-3f);
    return m_Type == ImageType::Sliced ? (s->border.y + s->border.w) * scale : s->rect.w * scale;
}

bool Image::Raycast(const glm::vec2& screenPoint, const Camera* eventCamera) const
{
    glm::vec2 local;
    if (!ScreenToLocal(screenPoint, eventCamera, local))
        return false;
    Rect r = rectTransform()->rect();
    if (!r.Contains(local))
        return false;
    const auto& s = sprite();
    // Without a positive threshold, or without a texture to sample, the whole rect counts as hit.
    if (alphaHitTestMinimumThreshold <= 0.0f || !s || !s->texture)
        return true;
    glm::vec4 uv = s->OuterUV();
    // Turns the local point into a 0..1 fraction of the rect, then into the sprite's part of the
    // texture.
    glm::vec2 t((local.x - r.x) / std::max(r.width, 1e-6f), (local.y - r.y) / std::max(r.height, 1e-6f));
    glm::vec2 at(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
    return s->AlphaAt(at) >= alphaHitTestMinimumThreshold;
}

void Image::OnPopulateMesh(VertexHelper& vh)
{
    Rect r = rectTransform()->rect();
    Color32 c = VertexColor();
    const auto& s = sprite();
    glm::vec4 uv = s ? s->OuterUV() : glm::vec4(0, 0, 1, 1);

    // Shrinks the longer side to the sprite's aspect and shares the freed space by pivot. A square
    // sprite in a 200x100 rect with pivot 0.5 becomes 100 wide, moved right by 50.
    if (m_PreserveAspect && s && s->rect.z > 0 && s->rect.w > 0 && m_Type != ImageType::Sliced) {
        float aspect = s->rect.z / s->rect.w;
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * rectTransform()->pivot().x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * rectTransform()->pivot().y;
            r.height = h;
        }
    }

    ImageType type = m_Type;
    // Tiled images are drawn as sliced when the sprite has a border, and as one stretched quad
    // otherwise.
    if (type == ImageType::Tiled)
        type = s && s->HasBorder() ? ImageType::Sliced : ImageType::Simple;

    if (type == ImageType::Sliced && s && s->HasBorder()) {
        float scale = 100.0f / std::max(s->pixelsPerUnit, 1e-3f);
        glm::vec4 b = s->border * scale;
        // borders larger than the rect shrink together
        float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
        // For example, borders of 30 and 30 in a rect 40 high scale by 2/3 to 20 each, leaving a
        // middle row of zero height that the loop skips.
        float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
        b.x *= sx;
        b.z *= sx;
        b.y *= sy;
        b.w *= sy;
        glm::vec4 inner = s->InnerUV();
        // Four grid lines per axis pair positions with texture coordinates, so corners keep their
        // border size while the edges and middle stretch.
        float xs[4] = { r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width };
        float ys[4] = { r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height };
        float us[4] = { uv.x, inner.x, inner.z, uv.z };
        float vs[4] = { uv.y, inner.y, inner.w, uv.w };
        for (int ix = 0; ix < 3; ++ix)
            for (int iy = 0; iy < 3; ++iy) {
                if (ix == 1 && iy == 1 && !m_FillCenter)
                    continue;
                if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0)
                    continue;
                UIVertex q[4] = { V(xs[ix], ys[iy], c, us[ix], vs[iy]), V(xs[ix], ys[iy + 1], c, us[ix], vs[iy + 1]),
                    V(xs[ix + 1], ys[iy + 1], c, us[ix + 1], vs[iy + 1]), V(xs[ix + 1], ys[iy], c, us[ix + 1], vs[iy]) };
                vh.AddQuad(q);
            }
        return;
    }

    // Also takes sliced images without a border and completely filled ones, which need no
    // cropping.
    if (type != ImageType::Filled || m_FillAmount >= 1.0f) {
        UIVertex q[4] = { V(r.x, r.y, c, uv.x, uv.y), V(r.x, r.y + r.height, c, uv.x, uv.w),
            V(r.x + r.width, r.y + r.height, c, uv.z, uv.w), V(r.x + r.width, r.y, c, uv.z, uv.y) };
        vh.AddQuad(q);
        return;
    }
    if (m_FillAmount <= 0.0f)
        return;

    // Texture coordinates follow the position in the full rect, so a partial fill crops the sprite
    // instead of squeezing it: a quarter fill from the left shows its left quarter.
    auto uvAt = [&](const glm::vec2& p) {
        float tx = r.width > 0 ? (p.x - r.x) / r.width : 0.0f;
        float ty = r.height > 0 ? (p.y - r.y) / r.height : 0.0f;
        return glm::vec2(uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty);
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        glm::vec2 a = uvAt({ x0, y0 }), b = uvAt({ x1, y1 });
        UIVertex q[4] = { V(x0, y0, c, a.x, a.y), V(x0, y1, c, a.x, b.y), V(x1, y1, c, b.x, b.y), V(x1, y0, c, b.x, a.y) };
        vh.AddQuad(q);
    };
    if (m_FillMethod == FillMethod::Horizontal) {
        float w = r.width * m_FillAmount;
        // Origin 1 fills from the right; any other value fills from the left.
        if (m_FillOrigin == 1)
            quad(r.x + r.width - w, r.y, r.x + r.width, r.y + r.height);
        else
            quad(r.x, r.y, r.x + w, r.y + r.height);
        return;
    }
    if (m_FillMethod == FillMethod::Vertical) {
        float h = r.height * m_FillAmount;
        if (m_FillOrigin == 1)
            quad(r.x, r.y + r.height - h, r.x + r.width, r.y + r.height);
        else
            quad(r.x, r.y, r.x + r.width, r.y + h);
        return;
    }

    // Radial: a fan from the centre (a corner, an edge's middle or the rect's centre) over the
    // filled sweep, with the rect's corners as fan points so its edges stay straight.
    glm::vec2 centre = r.Center();
    float start = 0, range = 2 * kPi;
    // Wraps any origin into 0..3, negatives included: -1 becomes 3 and 5 becomes 1. This keeps the
    // table lookups below in range.
    int o = ((m_FillOrigin % 4) + 4) % 4;
    if (m_FillMethod == FillMethod::Radial360) {
        const float starts[4] = { -kPi / 2, 0, kPi / 2, kPi }; // bottom, right, top, left
        start = starts[o];
    } else if (m_FillMethod == FillMethod::Radial180) {
        // Edge middles run bottom, left, top, right. From the bottom, a clockwise half turn starts
        // at pi, passes straight up and ends at 0.
        const glm::vec2 mids[4] = { { r.Center().x, r.y }, { r.x, r.Center().y }, { r.Center().x, r.y + r.height },
            { r.x + r.width, r.Center().y } };
        const float starts[4] = { kPi, kPi / 2, 0, -kPi / 2 };
        centre = mids[o];
        start = starts[o];
        range = kPi;
    } else {
        // Corners run bottom-left, top-left, top-right, bottom-right; each quarter turn stays
        // inside the rect.
        const glm::vec2 corners[4] = { r.Min(), { r.x, r.y + r.height }, r.Max(), { r.x + r.width, r.y } };
        const float starts[4] = { kPi / 2, 0, -kPi / 2, kPi };
        centre = corners[o];
        start = starts[o];
        range = kPi / 2;
    }
    // the starts above are for a clockwise sweep; counter-clockwise starts from the other edge
    float dir = m_FillClockwise ? -1.0f : 1.0f;
    // From the bottom-left corner the start moves from pi/2 to 0, and the sweep then rises. A full
    // circle begins at its origin in both directions, so it needs no shift.
    if (m_FillMethod != FillMethod::Radial360 && !m_FillClockwise)
        start -= range;
    float sweep = range * m_FillAmount;
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
        angles.push_back(sweep * float(i) / float(steps));
    for (const glm::vec2& corner : { r.Min(), glm::vec2(r.x, r.y + r.height), r.Max(), glm::vec2(r.x + r.width, r.y) }) {
        glm::vec2 d = corner - centre;
        // In a radial 90 fill the centre is itself a corner and has no direction to measure.
        if (glm::length(d) < 1e-6f)
            continue;
        float a = std::atan2(d.y, d.x);
        // Angle travelled from the start in the sweep direction, wrapped to 0..2 pi. In a square
        // filled clockwise from the bottom, the bottom-left corner lies at -3pi/4, giving pi/4.
        float rel = (a - start) * dir;
        while (rel < 0)
            rel += 2 * kPi;
        while (rel >= 2 * kPi)
            rel -= 2 * kPi;
        if (rel > 0 && rel < sweep)
            angles.push_back(rel);
    }
    // Corners were appended after the even steps; the fan needs its rim points in sweep order.
    std::sort(angles.begin(), angles.end());
    auto centreIndex = static_cast<uint32_t>(vh.currentVertCount());
    glm::vec2 cu = uvAt(centre);
    vh.AddVert({ centre, 0 }, c, cu);
    for (float rel : angles) {
        glm::vec2 p = RayToRect(centre, start + dir * rel, r);
        vh.AddVert({ p, 0 }, c, uvAt(p));
    }
    // Rim vertices follow the centre vertex, so n angles make n - 1 triangles and the last index
    // is centreIndex + n.
    for (uint32_t i = 1; i < angles.size(); ++i)
        vh.AddTriangle(centreIndex, centreIndex + i, centreIndex + i + 1);
}

} // namespace engine::ui
