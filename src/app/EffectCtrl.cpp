/*
 * Plays, pauses or stops groups of animations and particle systems that are named by node paths.
 * Each entry of m_ParticleSytemArrary lists paths for both kinds, and a command text picks the
 * entry by index and the kind by type. The three commands differ only in operation, field count
 * and error text; all go through Run, which looks the components up afresh for each command.
 * RegisterEffectClasses makes the classes and the entry list known to the engine's registries.
 */
#include "EffectCtrl.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace app {

// Reads into a local item and assigns it only at the end, so a failure leaves the caller's item
// unchanged. A missing list is allowed and stays empty, whereas a present list that cannot be read
// fails the whole item.
bool ReadJsonValue(const nlohmann::json& j, TimeItem& item)
{
    if (!j.is_object())
        return false;
    TimeItem out;
    if (j.contains("m_AnimationList") && !engine::ReadJsonValue(j["m_AnimationList"], out.m_AnimationList))
        return false;
    if (j.contains("m_ParticleSytemList") && !engine::ReadJsonValue(j["m_ParticleSytemList"], out.m_ParticleSytemList))
        return false;
    item = std::move(out);
    return true;
}

nlohmann::json WriteJsonValue(const TimeItem& item)
{
    // Each inner pair starts with a string, so the JSON library builds an object here and not an
    // array of arrays.
    return { { "m_AnimationList", item.m_AnimationList }, { "m_ParticleSytemList", item.m_ParticleSytemList } };
}

namespace {

    // Comma-separated decimal integers, exactly count of them.
    bool ParseInts(std::string_view data, size_t count, std::vector<int>& out)
    {
        out.clear();
        size_t start = 0;
        while (true) {
            size_t comma = data.find(',', start);
            std::string_view part = data.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            while (!part.empty() && part.front() == ' ')
                part.remove_prefix(1);
            while (!part.empty() && part.back() == ' ')
                part.remove_suffix(1);
            int v = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // The part must be one whole number, so "1,,2", "1,2," and "1,3x" all fail. A leading
            // plus fails as well, because from_chars does not take it.
            if (part.empty() || ec != std::errc() || end != part.data() + part.size())
                return false;
            out.push_back(v);
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        // The count is compared only after every part has parsed: "0,4,1" passes for three fields
        // and fails for two.
        return out.size() == count;
    }

    template <class T> std::vector<T*> Members(engine::Node* node, const std::vector<std::string>& paths)
    {
        std::vector<T*> out;
        for (const auto& path : paths) {
            // An empty path means the given node itself. A path that leads to no node, or to one
            // without the component, is skipped, so the result can be shorter than the list of
            // paths.
            engine::Node* target = path.empty() ? node : node->Find(path);
            if (T* c = target ? target->GetComponent<T>() : nullptr)
                out.push_back(c);
        }
        return out;
    }

} // namespace

std::vector<engine::Animation*> EffectCtrl::Animations(size_t index) const
{
    // An index past the end gives an empty list instead of reading outside the array.
    return index < m_ParticleSytemArrary.size()
        ? Members<engine::Animation>(GetNode(), m_ParticleSytemArrary[index].m_AnimationList)
        : std::vector<engine::Animation*> {};
}

std::vector<engine::ParticleSystem*> EffectCtrl::ParticleSystems(size_t index) const
{
    return index < m_ParticleSytemArrary.size()
        ? Members<engine::ParticleSystem>(GetNode(), m_ParticleSytemArrary[index].m_ParticleSytemList)
        : std::vector<engine::ParticleSystem*> {};
}

void EffectCtrl::PlayTimeItem(std::string_view data) { Run(Op::Play, data, 2, "需号超出边界值: index "); }
void EffectCtrl::PauseTimeItem(std::string_view data) { Run(Op::Pause, data, 3, "StopTimeItem需号超出边界值: index "); }
void EffectCtrl::StopTimeItem(std::string_view data) { Run(Op::Stop, data, 2, "需号超出边界值: index "); }

void EffectCtrl::Run(Op op, std::string_view data, size_t fields, const char* rangeText)
{
    std::vector<int> v;
    if (!ParseInts(data, fields, v)) {
        engine::LogError("EffectCtrl argument is not " + std::to_string(fields) + " integers: " + std::string(data));
        return;
    }
    // The first field is the index and the last is the type, whatever the count: "2,0" for playing
    // and "2,7,0" for pausing both pick the animations of entry 2. The middle field must be a
    // number but is not used.
    int index = v.front();
    int type = v.back();
    if (index < 0 || static_cast<size_t>(index) >= m_ParticleSytemArrary.size()) {
        engine::LogError(rangeText + std::to_string(index) + "type  " + std::to_string(type));
        return;
    }
    auto i = static_cast<size_t>(index);
    // Type 0 means animations and type 1 particle systems; with another type no component is
    // touched.
    if (type == 0) {
        for (engine::Animation* a : Animations(i)) {
            switch (op) {
            case Op::Play:
                // Pausing leaves the component disabled, so it is enabled again first. The stop
                // ends any playback still running before the new one starts.
                a->SetEnabled(true);
                a->Stop();
                a->Play();
                break;
            case Op::Pause:
                a->SetEnabled(false); // a disabled animation freezes where it is
                break;
            case Op::Stop:
                a->Stop();
                break;
            }
        }
    } else if (type == 1) {
        for (engine::ParticleSystem* p : ParticleSystems(i)) {
            switch (op) {
            case Op::Play:
                p->Play();
                break;
            case Op::Pause:
                p->Pause();
                break;
            case Op::Stop:
                p->Stop();
                break;
            }
        }
    }
}

// Hides by making the node inactive; a null node is ignored.
void UIBind::Hide(engine::Node* node)
{
    if (node)
        node->SetActive(false);
}

void RegisterEffectClasses()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a second call returns at once and nothing is registered twice.
    done = true;
    // The engine's own classes go first, since both classes below name engine::Component as their
    // base.
    engine::RegisterEngineClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    registry.Register<EffectCtrl, engine::Component>("EffectCtrl");
    registry.Register<UIBind, engine::Component>("UIBind");
    engine::ClassFields::Instance().Add("m_ParticleSytemArrary", &EffectCtrl::m_ParticleSytemArrary);
}

} // namespace app
