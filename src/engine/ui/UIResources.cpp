/*
 * Finds prefabs, textures, sprites and fonts by name and keeps the loaded textures, sprites and
 * fonts in one process-wide State. LoadSprite looks in its cache, then among the sprites drawn in
 * code, then loads a PNG through LoadTexture with an optional border file. Instantiate reads
 * prefab JSON and hands it to the installed builder, so SetFolder and SetPrefabBuilder have to run
 * first. The caches have no lock.
 */
#include "UIResources.h"

#include "Font.h"
#include "Sprite.h"

#include "engine/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine::ui {

namespace {
struct State {
    std::string folder;
    UIResources::PrefabBuilder builder;
    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
};
State& S()
{
    // Built on first use, so a call made during static initialisation of another source file still
    // finds a constructed State.
    static State s;
    return s;
}

// A white rounded rect of radius r in a size x size texture, with anti-aliased edges.
std::shared_ptr<Texture2D> RoundedRect(int size, float radius, float border = 0.0f)
{
    // Colour stays white throughout and only the alpha byte is written below, so a graphic's
    // vertex colour tints the shape.
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Measures from the nearest point of the inner rect. With size 32 and radius 6, the
            // corner pixel is 7.78 from (6, 6) and gets alpha 0, while the middle of an edge is
            // 5.5 away and gets 1. The radius must not exceed half the size, since std::clamp
            // needs low <= high.
            float cx = std::clamp(px, radius, float(size) - radius), cy = std::clamp(py, radius, float(size) - radius);
            float d = std::hypot(px - cx, py - cy);
            float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (border > 0.0f) // a ring: inside the border fades out
                a *= std::clamp(d - (radius - border) + 0.5f, 0.0f, 1.0f);
            rgba[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] = uint8_t(std::lround(a * 255.0f));
        }
    return Texture2D::FromRGBA(size, size, rgba.data());
}

// Fills alpha from a function of the pixel centre with y pointing up. Results outside 0..1 are
// clamped, so callers may return a signed distance.
std::shared_ptr<Texture2D> Drawn(int size, const std::function<float(float, float)>& alpha)
{
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            rgba[(size_t(size - 1 - y) * size_t(size) + size_t(x)) * 4 + 3] // rows run top to bottom
                = uint8_t(std::lround(std::clamp(alpha(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f) * 255.0f));
    return Texture2D::FromRGBA(size, size, rgba.data());
}

std::shared_ptr<Sprite> Builtin(std::string_view name)
{
    // The 10 pixel border is wider than the corner radius of 6, so the rounded corners lie wholly
    // inside the border areas.
    if (name == "UISprite" || name == "Background" || name == "InputFieldBackground" || name == "UIMask")
        return Sprite::Create(std::string(name), RoundedRect(32, 6.0f), { 10, 10, 10, 10 });
    // Radius 16 is half of 32, so the rounded rect becomes a full circle.
    if (name == "Knob")
        return Sprite::Create("Knob", RoundedRect(32, 16.0f));
    if (name == "Checkmark")
        return Sprite::Create("Checkmark", Drawn(32, [](float x, float y) {
            // two strokes of a tick
            auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
                float dx = bx - ax, dy = by - ay;
                // Projects the point on the stroke and clamps to its ends, which gives round caps.
                float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
            };
            float d = std::min(seg(x, y, 6, 16, 13, 8), seg(x, y, 13, 8, 26, 25));
            // Full alpha up to distance 2, half at 2.5 and none from 3 on, for a soft edge.
            return 3.0f - d;
        }));
    if (name == "DropdownArrow")
        return Sprite::Create("DropdownArrow", Drawn(32, [](float x, float y) {
            // a triangle pointing down
            float half = (y - 8.0f) * 0.6f;
            // The half width grows from 0 at y = 8 to 8.4 at y = 22, and y points up, so the tip
            // is at the bottom.
            return (y >= 8.0f && y <= 22.0f && std::fabs(x - 16.0f) <= half) ? 1.0f : 0.0f;
        }));
    return nullptr;
}

std::string PathOf(std::string_view name, std::string_view extension)
{
    return S().folder + "/" + std::string(name) + std::string(extension);
}
} // namespace

bool UIResources::IsPlainName(std::string_view name)
{
    // No slash or backslash is in the accepted set, so a name stays a single path component under
    // the folder; ".." is refused even inside a longer name.
    if (name.empty() || name.find("..") != std::string_view::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-';
    });
}

void UIResources::SetFolder(std::string folder)
{
    S().folder = std::move(folder);
    // Dropped so that a name is read again from the new folder. Textures still held elsewhere live
    // on through their shared pointers.
    S().textures.clear();
    std::erase_if(S().sprites, [](const auto& kv) { return !Builtin(kv.first) && kv.second && kv.second->texture; });
}

const std::string& UIResources::Folder()
{
    return S().folder;
}

void UIResources::SetPrefabBuilder(PrefabBuilder builder)
{
    S().builder = std::move(builder);
}

std::optional<nlohmann::json> UIResources::LoadPrefabJson(std::string_view name)
{
    if (!IsPlainName(name)) {
        LogError("Resource name is refused: " + std::string(name));
        return std::nullopt;
    }
    std::ifstream in(PathOf(name, ".prefab"), std::ios::binary);
    if (!in) {
        LogError("Resource is not found: " + std::string(name));
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value instead.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        LogError("Resource is not a node tree: " + std::string(name));
        return std::nullopt;
    }
    return j;
}

Node* UIResources::Instantiate(World& world, std::string_view name, Node* parent)
{
    auto j = LoadPrefabJson(name);
    if (!j)
        return nullptr;
    if (!S().builder) {
        LogError("No prefab builder is installed.");
        return nullptr;
    }
    return S().builder(world, *j, parent, std::string(name));
}

std::shared_ptr<Texture2D> UIResources::LoadTexture(std::string_view name)
{
    if (auto it = S().textures.find(name); it != S().textures.end())
        return it->second;
    if (!IsPlainName(name)) {
        LogError("Resource name is refused: " + std::string(name));
        return nullptr;
    }
    auto texture = Texture2D::LoadPNG(PathOf(name, ".png"));
    // Only successes are cached, so a missing file is tried again on the next call.
    if (texture)
        S().textures.emplace(std::string(name), texture);
    return texture;
}

std::shared_ptr<Sprite> UIResources::LoadSprite(std::string_view name)
{
    // The cache comes first, so a sprite passed to RegisterSprite replaces a built-in or file
    // sprite of the same name.
    if (auto it = S().sprites.find(name); it != S().sprites.end())
        return it->second;
    std::shared_ptr<Sprite> sprite = Builtin(name);
    if (!sprite) {
        auto texture = LoadTexture(name);
        if (!texture)
            return nullptr;
        glm::vec4 border(0.0f);
        // The name was already checked, since LoadTexture returns a texture only for plain names.
        // A missing or malformed file leaves the border at zero, and a non-number entry zeroes
        // just its own side: [4, "x", 4, 4] gives 4, 0, 4, 4.
        std::ifstream in(PathOf(name, ".sprite.json"));
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
            if (j.is_object() && j.contains("border") && j["border"].is_array() && j["border"].size() == 4)
                for (size_t i = 0; i < 4; ++i)
                    if (j["border"][i].is_number())
                        border[int(i)] = j["border"][i].get<float>();
        }
        sprite = Sprite::Create(std::string(name), texture, border);
    }
    S().sprites.emplace(std::string(name), sprite);
    return sprite;
}

void UIResources::RegisterSprite(std::string name, std::shared_ptr<Sprite> sprite)
{
    S().sprites[std::move(name)] = std::move(sprite);
}

std::shared_ptr<Font> UIResources::LoadFont(std::string_view name)
{
    if (name.empty() || name == "Default")
        return Font::Default();
    if (auto it = S().fonts.find(name); it != S().fonts.end())
        return it->second;
    if (!IsPlainName(name)) {
        LogError("Resource name is refused: " + std::string(name));
        return Font::Default();
    }
    // The named file leads the list and the system fonts follow it. Whatever results is cached
    // under this name, even the default font, so a file added later is not picked up.
    auto font = Font::Create({ PathOf(name, ".ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" });
    if (!font)
        font = Font::Default();
    S().fonts.emplace(std::string(name), font);
    return font;
}

} // namespace engine::ui
