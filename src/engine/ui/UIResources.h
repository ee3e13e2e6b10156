#pragma once
// Built-in UI resources by name: the application's resource folder holds prefabs ("UIRoot.prefab",
// JSON node trees), textures and sprites (PNG, with an optional "<name>.sprite.json" border), and
// fonts; a few sprites are built in ("UISprite", "Background", "Knob", "Checkmark", "UIMask",
// "DropdownArrow", "InputFieldBackground"). Names are plain names: anything else loads nothing.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
class Texture2D;
class World;
}

namespace engine::ui {

class Font;
class Sprite;

class UIResources {
public:
    // The application's resource folder.
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // Builds a node tree from its JSON (the services layer installs its prefab builder).
    using PrefabBuilder = std::function<Node*(World&, const nlohmann::json&, Node* parent, const std::string& name)>;
    static void SetPrefabBuilder(PrefabBuilder builder);

    // The JSON of "<folder>/<name>.prefab"; none (logged) when missing or malformed.
    static std::optional<nlohmann::json> LoadPrefabJson(std::string_view name);
    // A node tree built from the named prefab under parent; none (logged) when it cannot be built.
    static Node* Instantiate(World& world, std::string_view name, Node* parent = nullptr);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view name);
    // "" or "Default": the default UI font; else "<folder>/<name>.ttf" before the default's faces.
    static std::shared_ptr<Font> LoadFont(std::string_view name);
    // Sprites registered in code (the asset packages register theirs).
    static void RegisterSprite(std::string name, std::shared_ptr<Sprite> sprite);
    static bool IsPlainName(std::string_view name);
};

} // namespace engine::ui
