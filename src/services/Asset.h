#pragma once
// Objects loaded from asset packages: text, audio bytes, data assets, prepared models (prefabs),
// scenes, meshes, textures and materials. Each is owned by the package it came from while that is
// in memory; callers hold them by shared pointer.

#include "NodeTree.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace services {

enum class AssetType { Any, Prefab, TextAsset, AudioClip, DataAsset, Scene, Mesh, Texture, Material, Manifest };

class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetType Type() const = 0;
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

private:
    std::string m_Name;
};

// Text and script files; the bytes are the text as stored.
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string text)
        : m_Text(std::move(text))
    {
    }
    AssetType Type() const override { return AssetType::TextAsset; }
    const std::string& Text() const { return m_Text; }
    std::vector<uint8_t> Bytes() const { return { m_Text.begin(), m_Text.end() }; }

private:
    std::string m_Text;
};

// Encoded audio as stored in the package (decoding belongs to the audio layer).
class AudioClip final : public Asset {
public:
    AudioClip(std::string format, std::vector<uint8_t> data)
        : m_Format(std::move(format))
        , m_Data(std::move(data))
    {
    }
    AssetType Type() const override { return AssetType::AudioClip; }
    const std::string& Format() const { return m_Format; } // "wav", "ogg", "mp3" or ""
    std::span<const uint8_t> Data() const { return m_Data; }

private:
    std::string m_Format;
    std::vector<uint8_t> m_Data;
};

// A data asset: a JSON record ("type" names its record class, "data" holds its fields).
class DataAsset final : public Asset {
public:
    DataAsset(std::string typeName, nlohmann::json data)
        : m_TypeName(std::move(typeName))
        , m_Data(std::move(data))
    {
    }
    AssetType Type() const override { return AssetType::DataAsset; }
    const std::string& TypeName() const { return m_TypeName; }
    const nlohmann::json& Data() const { return m_Data; }

private:
    std::string m_TypeName;
    nlohmann::json m_Data;
};

// A prepared model: a node tree that Instantiate turns into live nodes.
class AssetPackage;

class PrefabAsset final : public Asset {
public:
    // root has at least its top node.
    explicit PrefabAsset(NodeTable root, std::weak_ptr<AssetPackage> package = {})
        : m_Root(std::move(root))
        , m_Package(std::move(package))
    {
    }
    AssetType Type() const override { return AssetType::Prefab; }
    NodeTable::View Root() const { return m_Root.Root(); }
    // A copy named after the model + "(Clone)", under parent when given. Meshes and materials that
    // MeshSource components name are taken from the model's package (or the built-in primitives).
    engine::Node* Instantiate(engine::World& world, engine::Node* parent = nullptr) const;

private:
    NodeTable m_Root;
    std::weak_ptr<AssetPackage> m_Package;
};

// Gives the MeshSource components under top their meshes and materials: entries of package when
// it has them (or the built-in primitives for meshes).
void ResolveMeshSources(engine::Node& top, const std::shared_ptr<AssetPackage>& package);
// The same for the given sources, in order (those of a tree in the order a walk meets them).
void ResolveMeshSources(std::span<MeshSource* const> sources, const std::shared_ptr<AssetPackage>& package);

// A scene: its name and its top-level node trees.
class SceneAsset final : public Asset {
public:
    explicit SceneAsset(std::vector<NodeDesc> roots)
        : m_Roots(std::move(roots))
    {
    }
    AssetType Type() const override { return AssetType::Scene; }
    const std::vector<NodeDesc>& Roots() const { return m_Roots; }

private:
    std::vector<NodeDesc> m_Roots;
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    int material = -1; // the glTF material index, -1 for none
};

// Plain mesh data, independent of any renderer: one vertex list shared by all sub-meshes.
class MeshData final : public Asset {
public:
    AssetType Type() const override { return AssetType::Mesh; }
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // empty or one per position
    std::vector<glm::vec2> uvs; // empty or one per position
    std::vector<uint32_t> indices; // triangles
    std::vector<SubMesh> subMeshes;
};

// A decoded image, RGBA 8 bits per channel, first row at the top.
class Texture2D final : public Asset {
public:
    AssetType Type() const override { return AssetType::Texture; }
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A material as its JSON file gives it.
class MaterialAsset final : public Asset {
public:
    AssetType Type() const override { return AssetType::Material; }
    std::string shader;
    nlohmann::json properties = nlohmann::json::object(); // name -> number, [r,g,b,a] or texture name
    std::vector<std::string> keywords;
    int renderQueue = -1;
    nlohmann::json tags = nlohmann::json::object();
};

} // namespace services
