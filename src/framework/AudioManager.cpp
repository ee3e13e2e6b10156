/*
 * Loads clips by name, then plays them as sounds addressed by id. LoadSound starts the requests,
 * their callbacks store the clip and pass through Resolve to Settle, which fires the caller's
 * callback once its last name is done; CreateSound needs the clip to be stored by then. Requests
 * in flight, waiting calls, clips and sounds sit in separate maps, and code that can run foreign
 * callbacks takes its entries out of a map first.
 */
#include "AudioManager.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>

namespace {
// The slot lives in the world as a service and keeps a handle, so a destroyed manager reads as
// none.
struct SharedAudioManager {
    engine::Handle<AudioManager> instance;
};
} // namespace

AudioManager* AudioManager::Shared()
{
    engine::World* world = engine::World::Current();
    auto* slot = world ? world->FindService<SharedAudioManager>() : nullptr;
    return slot ? slot->instance.Get() : nullptr;
}

void AudioManager::SetShared(AudioManager* manager)
{
    if (engine::World* world = engine::World::Current())
        world->Service<SharedAudioManager>().instance = manager;
}

AudioManager* AudioManager::Instance()
{
    if (AudioManager* shared = Shared())
        return shared;
    return CreateShared<AudioManager>("AudioManager");
}

// Claims the slot only while it holds no live manager, so a second one waking up does not displace
// the first here.
void AudioManager::OnAwake()
{
    GetNode()->MarkDontDestroyOnLoad();
    if (!Shared())
        SetShared(GetNode()->GetComponent<AudioManager>());
    m_AudioListener = GetNode()->GetComponent<engine::AudioListener>();
    if (!m_AudioListener)
        m_AudioListener = GetNode()->AddComponent<engine::AudioListener>();
}

// Cancels what is still loading and drops the waiting calls without running either of their
// callbacks.
void AudioManager::OnBeforeDestroy()
{
    for (auto& [name, request] : m_DictLoadingRequest)
        if (IXResourceLoader* loader = IXResourceLoader::Current())
            loader->CancelLoadingRequest(request);
    m_DictLoadingRequest.clear();
    m_Waiters.clear();
}

// Counts off one name of a call. With three names of which the second fails, waiting goes 3, 2, 1,
// 0, the failed flag sticks, and OnLoadFailed runs once, at the third.
void AudioManager::Settle(const std::shared_ptr<LoadCall>& call, bool success)
{
    if (!success)
        call->failed = true;
    if (call->waiting > 0 && --call->waiting == 0) {
        Action done = call->failed ? call->OnLoadFailed : call->OnLoaded;
        if (done)
            done();
    }
}

void AudioManager::LoadSound(
    const std::vector<std::string>& arrayAssetName, Action OnLoaded, Action OnLoadFailed, Priority priority)
{
    if (arrayAssetName.empty()) {
        if (OnLoaded)
            OnLoaded();
        return;
    }
    auto call = std::make_shared<LoadCall>();
    // Set to the full count before the loop, so a name that settles inside it cannot finish the
    // call while others are still to be started. A name listed twice counts twice.
    call->waiting = arrayAssetName.size();
    call->OnLoaded = std::move(OnLoaded);
    call->OnLoadFailed = std::move(OnLoadFailed);
    for (const std::string& name : arrayAssetName) {
        if (m_DictLoadingRequest.count(name)) {
            engine::LogError("Audio asset is loading! " + name);
            m_Waiters[name].push_back(call); // resolves with the load already in flight
            continue;
        }
        if (m_DictSoundAudioClip.count(name)) {
            engine::LogError("Audio asset is exists! " + name);
            // A clip already held counts as a success, so asking for it again still leads to
            // OnLoaded.
            Settle(call, true);
            continue;
        }
        IXResourceLoader* loader = IXResourceLoader::Current();
        // The callbacks hold a handle because the load may outlast the manager.
        engine::Handle<AudioManager> self(this);
        IXResourceLoader::Request request;
        // Registered before the load starts: a callback that runs inside LoadAudioAsync would
        // otherwise find no waiters, and the call would never settle.
        m_Waiters[name].push_back(call);
        if (loader)
            request = loader->LoadAudioAsync(
                name,
                [self, name](std::shared_ptr<engine::AudioClip> clip) {
                    if (AudioManager* manager = self.Get()) {
                        // Erased before Resolve, so a caller's callback that asks for this name
                        // again does not see it as still loading.
                        manager->m_DictLoadingRequest.erase(name);
                        if (clip)
                            manager->m_DictSoundAudioClip[name] = std::move(clip);
                        // A null clip still succeeds when a clip of that name is already stored.
                        manager->Resolve(name, clip != nullptr || manager->HasClip(name));
                    }
                },
                [self, name] {
                    if (AudioManager* manager = self.Get()) {
                        manager->m_DictLoadingRequest.erase(name);
                        manager->Resolve(name, false);
                    }
                },
                priority);
        // No loader or an empty request settles the name as failed. If a callback has already run,
        // its waiters are gone and Resolve does nothing.
        if (!request) {
            engine::LogError("Audio asset can not be loaded! " + name);
            Resolve(name, false);
            continue;
        }
        // The load may have finished inside the call.
        if (m_Waiters.count(name))
            m_DictLoadingRequest[name] = std::move(request);
    }
}

// Moves the list out and erases the entry before settling, since the callbacks may call LoadSound
// or UnloadSound, which change m_Waiters.
void AudioManager::Resolve(const std::string& name, bool success)
{
    auto it = m_Waiters.find(name);
    if (it == m_Waiters.end())
        return;
    std::vector<std::shared_ptr<LoadCall>> calls = std::move(it->second);
    m_Waiters.erase(it);
    for (const auto& call : calls)
        Settle(call, success);
}

// Ids are gathered first because RemoveSound erases from the map being walked. Entries whose sound
// is already gone are swept out too, whatever their clip was.
void AudioManager::RemoveSoundsOf(const std::string& name)
{
    std::vector<int> ids;
    for (const auto& [id, sound] : m_DictSoundAutoUnload)
        if (!sound || sound->assetName == name)
            ids.push_back(id);
    for (int id : ids)
        RemoveSound(id);
}

// Works in order: the pending load, the sounds using the clip, then the clip itself, so no sound
// of this manager is left on an asset being unloaded. Calls waiting for the name are dropped
// without a callback.
void AudioManager::UnloadSound(const std::string& assetName)
{
    if (auto it = m_DictLoadingRequest.find(assetName); it != m_DictLoadingRequest.end()) {
        // Copied out because the erase destroys the map's entry.
        IXResourceLoader::Request request = it->second;
        m_DictLoadingRequest.erase(it);
        m_Waiters.erase(assetName);
        if (IXResourceLoader* loader = IXResourceLoader::Current())
            loader->CancelLoadingRequest(request);
    }
    RemoveSoundsOf(assetName);
    // The loader is told to unload only if a clip of that name was held here.
    if (m_DictSoundAudioClip.erase(assetName))
        if (IXResourceLoader* loader = IXResourceLoader::Current())
            loader->UnloadAsset(assetName);
}

void AudioManager::UnloadAllSound()
{
    // Both maps are emptied before any cancel, so a callback run by a cancel finds no waiters to
    // settle.
    auto requests = std::move(m_DictLoadingRequest);
    m_DictLoadingRequest.clear();
    m_Waiters.clear();
    if (IXResourceLoader* loader = IXResourceLoader::Current())
        for (auto& [name, request] : requests)
            loader->CancelLoadingRequest(request);
    RemoveAllSound();
    if (IXResourceLoader* loader = IXResourceLoader::Current())
        for (auto& [name, clip] : m_DictSoundAudioClip)
            loader->UnloadAsset(name);
    m_DictSoundAudioClip.clear();
}

int AudioManager::CreateSound(const std::string& assetName, bool isLoop, bool isAutoUnload)
{
    auto it = m_DictSoundAudioClip.find(assetName);
    if (it == m_DictSoundAudioClip.end()) {
        engine::LogError("Can not find audio clip! " + assetName);
        return -1;
    }
    engine::Node* node = GetWorld().CreateNode(assetName);
    node->SetParent(GetNode(), true);
    auto* source = node->AddComponent<engine::AudioSource>();
    source->loop = isLoop;
    source->clip(it->second);
    auto* sound = node->AddComponent<SoundAutoUnload>();
    // Incremented before use, so ids start at 1 and never meet the -1 returned on failure.
    sound->id = ++m_ID;
    sound->audioSource = source;
    sound->assetName = assetName;
    sound->isLoop = isLoop;
    sound->isAutoUnload = isAutoUnload;
    sound->m_bInit = true;
    m_DictSoundAutoUnload[sound->id] = sound;
    // The mute flag is applied before Play, so a sound made while muted does not start audibly.
    source->mute(m_bMute);
    source->Play();
    return sound->id;
}

// Returns null both for an unknown id and for an id whose component has been destroyed; logMissing
// treats the two alike.
SoundAutoUnload* AudioManager::Find(int id, bool logMissing) const
{
    auto it = m_DictSoundAutoUnload.find(id);
    SoundAutoUnload* sound = it == m_DictSoundAutoUnload.end() ? nullptr : it->second.Get();
    if (!sound && logMissing)
        engine::LogError("Sound is not exists! " + std::to_string(id));
    return sound;
}

engine::AudioSource* AudioManager::Source(int id) const
{
    SoundAutoUnload* sound = Find(id, false);
    return sound ? sound->audioSource.Get() : nullptr;
}

void AudioManager::PlaySound(int id)
{
    if (SoundAutoUnload* sound = Find(id, true))
        if (engine::AudioSource* source = sound->audioSource.Get()) {
            source->mute(m_bMute);
            // A paused source resumes where it was; any other goes through Play.
            source->isPaused() ? source->UnPause() : source->Play();
        }
}

void AudioManager::PauseSound(int id)
{
    if (SoundAutoUnload* sound = Find(id, true))
        if (engine::AudioSource* source = sound->audioSource.Get())
            source->Pause();
}

// Rewinds to the start but keeps the entry, so the id stays valid for a later PlaySound.
void AudioManager::StopSound(int id)
{
    if (SoundAutoUnload* sound = Find(id, true))
        if (engine::AudioSource* source = sound->audioSource.Get()) {
            source->Stop();
            source->time(0.0f);
        }
}

void AudioManager::StopAllSound()
{
    // The sounds are forgotten, so their nodes go too (they would otherwise stay, stopped).
    auto sounds = std::move(m_DictSoundAutoUnload);
    // A moved-from map has unspecified contents, hence the explicit clear. It comes before
    // Dispose, so code reached from there sees no sounds.
    m_DictSoundAutoUnload.clear();
    for (auto& [id, handle] : sounds)
        if (SoundAutoUnload* sound = handle.Get()) {
            if (engine::AudioSource* source = sound->audioSource.Get())
                source->Stop();
            sound->Dispose();
        }
}

void AudioManager::RemoveSound(int id)
{
    auto it = m_DictSoundAutoUnload.find(id);
    if (it == m_DictSoundAutoUnload.end()) {
        engine::LogError("Sound is not exists! " + std::to_string(id));
        return;
    }
    // The handle is copied before the erase, which would leave the iterator dangling.
    engine::Handle<SoundAutoUnload> handle = it->second;
    m_DictSoundAutoUnload.erase(it);
    if (SoundAutoUnload* sound = handle.Get()) {
        if (engine::AudioSource* source = sound->audioSource.Get(); source && source->isPlaying())
            source->Stop();
        sound->Dispose();
    }
}

void AudioManager::RemoveAllSound()
{
    auto sounds = std::move(m_DictSoundAutoUnload);
    m_DictSoundAutoUnload.clear();
    for (auto& [id, handle] : sounds)
        if (SoundAutoUnload* sound = handle.Get()) {
            if (engine::AudioSource* source = sound->audioSource.Get(); source && source->isPlaying())
                source->Stop();
            sound->Dispose();
        }
}

// The flag outlives this call: CreateSound and PlaySound read it again for their source.
void AudioManager::MuteAudio(int enabled)
{
    if (enabled == 0)
        m_bMute = false;
    else if (enabled == 1)
        m_bMute = true;
    for (auto& [id, handle] : m_DictSoundAutoUnload)
        if (SoundAutoUnload* sound = handle.Get())
            if (engine::AudioSource* source = sound->audioSource.Get())
                source->mute(m_bMute);
}

void AudioManager::SetAudioVolume(int id, float volume)
{
    if (SoundAutoUnload* sound = Find(id, true))
        if (engine::AudioSource* source = sound->audioSource.Get())
            source->volume(volume);
}

// Reaches the sounds that exist now; the value is not stored, so sounds created later do not take
// it.
void AudioManager::SetAllAudioVolume(float volume)
{
    for (auto& [id, handle] : m_DictSoundAutoUnload)
        if (SoundAutoUnload* sound = handle.Get())
            if (engine::AudioSource* source = sound->audioSource.Get())
                source->volume(volume);
}

void AudioManager::SetAudioTime(int id, float value)
{
    SoundAutoUnload* sound = Find(id, true);
    engine::AudioSource* source = sound ? sound->audioSource.Get() : nullptr;
    if (!source)
        return;
    auto clip = source->clip();
    float length = clip ? clip->Length() : 0.0f;
    // Stays at least 1 ms short of the end: on a 10 s clip 0.25 gives 2.5 s, and 1 gives 9.999 s.
    // Without a clip the length is 0 and so is the result.
    float seconds = std::clamp(value * length, 0.0f, std::max(0.0f, length - 0.001f));
    source->time(seconds);
    // Passes on the time read back from the source, not the one requested.
    sound->PlayTime(source->time());
    if (!source->isPlaying())
        source->isPaused() ? source->UnPause() : source->Play();
}
