/*
 * Keeps track of which source material each see-through copy belongs to, so a slot wearing a
 * source or a copy can be switched to another look. The registry goes by object address, with
 * sources and copies leading to the same entry. BIMBridgeModelMaterials adds a lookup by name for
 * materials the registry does not know.
 */
#include "BIMBridgeMaterialRegistry.h"

#include "engine/render/Material.h"

void BIMBridgeMaterialRegistry::AddSource(const std::shared_ptr<engine::Material>& source)
{
    if (source)
        Ensure(source);
}

void BIMBridgeMaterialRegistry::AddCopy(
    const std::shared_ptr<engine::Material>& source, int kind, std::shared_ptr<engine::Material> copy)
{
    if (!source || !copy || kind < 0)
        return;
    Source& entry = Ensure(source);
    // Kinds in between stay null, and CopyOf reports those as missing. Kind 4 on an empty list
    // makes five places, 0 to 3 of them null.
    if (size_t(kind) >= entry.copies.size())
        entry.copies.resize(size_t(kind) + 1);
    // A replaced copy no longer leads to this entry. If the old copy is the source itself, its key
    // must stay.
    if (const auto& old = entry.copies[size_t(kind)]; old && old != source)
        m_ByMaterial.erase(old.get());
    m_ByMaterial[copy.get()] = &entry;
    m_LastMaterial = nullptr;
    entry.copies[size_t(kind)] = std::move(copy);
}

const std::shared_ptr<engine::Material>* BIMBridgeMaterialRegistry::SourceOf(const engine::Material* material) const
{
    Source* entry = Find(material);
    return entry ? &entry->material : nullptr;
}

const std::shared_ptr<engine::Material>* BIMBridgeMaterialRegistry::CopyOf(
    const engine::Material* material, int kind) const
{
    Source* entry = Find(material);
    if (!entry || kind < 0 || size_t(kind) >= entry->copies.size() || !entry->copies[size_t(kind)])
        return nullptr;
    return &entry->copies[size_t(kind)];
}

bool BIMBridgeMaterialRegistry::IsSource(const engine::Material* material) const
{
    Source* entry = Find(material);
    return entry && entry->material.get() == material;
}

void BIMBridgeMaterialRegistry::Clear()
{
    m_ByMaterial.clear();
    m_Sources.clear();
    m_LastMaterial = nullptr;
    m_LastSource = nullptr;
}

// Remembers the last hit, which saves the map lookup when the same material is asked for
// repeatedly. Changes to the map reset m_LastMaterial, since a remembered pointer could be out of
// date.
BIMBridgeMaterialRegistry::Source* BIMBridgeMaterialRegistry::Find(const engine::Material* material) const
{
    if (material && material == m_LastMaterial)
        return m_LastSource;
    auto it = m_ByMaterial.find(material);
    if (it == m_ByMaterial.end())
        return nullptr;
    m_LastMaterial = material;
    m_LastSource = it->second;
    return it->second;
}

BIMBridgeMaterialRegistry::Source& BIMBridgeMaterialRegistry::Ensure(const std::shared_ptr<engine::Material>& source)
{
    // A material known so far only as a copy does not match here and gets an entry of its own.
    if (Source* found = Find(source.get()); found && found->material == source)
        return *found;
    // Each entry is allocated separately, so the pointers in m_ByMaterial stay valid when the
    // vector grows.
    m_Sources.push_back(std::make_unique<Source>());
    Source& entry = *m_Sources.back();
    entry.material = source;
    m_ByMaterial[source.get()] = &entry;
    m_LastMaterial = nullptr;
    return entry;
}

bool BIMBridgeModelMaterials::Add(const std::shared_ptr<engine::Material>& material)
{
    if (!material || m_ByName.count(material->name))
        return false;
    // The size before the append is the new index: the third material gets 2.
    m_ByName.emplace(material->name, dictMaterials.size());
    dictMaterials.emplace_back(material->name, material);
    registry.AddSource(material);
    return true;
}

const std::shared_ptr<engine::Material>* BIMBridgeModelMaterials::Find(const std::string& name) const
{
    auto it = m_ByName.find(name);
    return it == m_ByName.end() ? nullptr : &dictMaterials[it->second].second;
}

void BIMBridgeModelMaterials::Clear()
{
    dictMaterials.clear();
    m_ByName.clear();
    registry.Clear();
}

const std::shared_ptr<engine::Material>* BIMBridgeModelMaterials::SourceFor(const engine::Material* material) const
{
    if (!material)
        return nullptr;
    if (const std::shared_ptr<engine::Material>* source = registry.SourceOf(material))
        return source;
    // An unregistered material, such as another instance, is matched by its name.
    return Find(material->name);
}

const std::shared_ptr<engine::Material>* BIMBridgeModelMaterials::CopyFor(
    const engine::Material* material, int kind, bool& found) const
{
    found = false;
    if (!material)
        return nullptr;
    if (const std::shared_ptr<engine::Material>* copy = registry.CopyOf(material, kind)) {
        found = true;
        return copy;
    }
    const std::shared_ptr<engine::Material>* source = SourceFor(material);
    if (!source)
        return nullptr;
    // A null result with found set means that the source is known but has no copy of this kind.
    found = true;
    return registry.CopyOf(source->get(), kind);
}
