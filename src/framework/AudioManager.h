#pragma once
// Keeps the loaded audio clips by name and the playing sounds by id (1, 2, ... never reused).
// A sound is a child node of the manager with an audio source and a SoundAutoUnload. Clips come
// from asset packages through the resource facade; the external variant (services) adds clips
// from files and server addresses. One per run, on a node that survives scene loads.

#include "IXResourceLoader.h"
#include "QMgrBehaviour.h"
#include "SoundAutoUnload.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioManager : public QMgrBehaviour {
public:
    using Action = std::function<void()>;
    using Priority = IXResourceLoader::Priority;

    // The run's audio manager (the external variant when start-up made one); made on the node
    // "AudioManager" when there is none.
    static AudioManager* Instance();
    // The run's audio manager if there is one; never makes one.
    static AudioManager* Existing() { return Shared(); }

    int ManagerId() const override { return 3000; }

    // Calls OnLoaded once every named clip is loaded, OnLoadFailed once they have all resolved
    // and one of them failed. A name already loading for another call resolves with that load.
    virtual void LoadSound(const std::vector<std::string>& arrayAssetName, Action OnLoaded, Action OnLoadFailed,
        Priority priority = Priority {});
    virtual void UnloadSound(const std::string& assetName);
    virtual void UnloadAllSound();
    // The new sound's id, or -1 when the clip is not loaded.
    virtual int CreateSound(const std::string& assetName, bool isLoop, bool isAutoUnload);
    virtual void PlaySound(int id);
    virtual void PauseSound(int id);
    virtual void StopSound(int id);
    virtual void StopAllSound();
    virtual void RemoveSound(int id);
    virtual void RemoveAllSound();
    // 0 unmutes, 1 mutes, anything else keeps the flag; then applies it to every sound.
    virtual void MuteAudio(int enabled);
    virtual void SetAudioVolume(int id, float volume);
    virtual void SetAllAudioVolume(float volume);
    // value: a fraction of the clip; the sound plays on from there.
    virtual void SetAudioTime(int id, float value);

    bool HasClip(const std::string& name) const { return m_DictSoundAudioClip.count(name) > 0; }
    bool IsMuted() const { return m_bMute; }
    size_t SoundCount() const { return m_DictSoundAutoUnload.size(); }
    // The sound's source, none for an unknown id.
    engine::AudioSource* Source(int id) const;

protected:
    void OnAwake() override;
    void OnBeforeDestroy() override;
    // Stores the run's instance (the first audio manager made).
    static void SetShared(AudioManager* manager);
    static AudioManager* Shared();
    // A T on the top-level node of that name (made when missing), stored as the run's instance.
    template <class T>
    static T* CreateShared(const char* nodeName)
    {
        engine::World* world = engine::World::Current();
        if (!world || world->IsShuttingDown())
            return nullptr;
        engine::Node* node = world->FindRoot(nodeName);
        if (!node)
            node = world->CreateNode(nodeName);
        T* manager = node->AddComponent<T>();
        SetShared(manager);
        return manager;
    }
    SoundAutoUnload* Find(int id, bool logMissing) const;
    void StoreClip(const std::string& name, std::shared_ptr<engine::AudioClip> clip)
    {
        m_DictSoundAudioClip[name] = std::move(clip);
    }
    bool ForgetClip(const std::string& name) { return m_DictSoundAudioClip.erase(name) > 0; }
    void ClearClips() { m_DictSoundAudioClip.clear(); }
    // Removes every sound of the clip.
    void RemoveSoundsOf(const std::string& name);

    engine::Handle<engine::AudioListener> m_AudioListener;

private:
    struct LoadCall {
        size_t waiting = 0;
        bool failed = false;
        Action OnLoaded;
        Action OnLoadFailed;
    };
    void Resolve(const std::string& name, bool success);
    static void Settle(const std::shared_ptr<LoadCall>& call, bool success);

    std::map<std::string, std::shared_ptr<engine::AudioClip>> m_DictSoundAudioClip;
    int m_ID = 0;
    std::map<int, engine::Handle<SoundAutoUnload>> m_DictSoundAutoUnload;
    bool m_bMute = false;
    std::map<std::string, IXResourceLoader::Request> m_DictLoadingRequest;
    // The calls that wait for each name in flight.
    std::map<std::string, std::vector<std::shared_ptr<LoadCall>>> m_Waiters;
};
