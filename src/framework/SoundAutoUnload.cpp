/*
 * Ends one-shot sounds: Update adds up frame time while the source plays and asks the manager to
 * remove the sound once the clip's length is reached.
 */
#include "SoundAutoUnload.h"

#include "AudioManager.h"

#include "engine/Node.h"
#include "engine/World.h"

void SoundAutoUnload::Update()
{
    engine::AudioSource* source = audioSource.Get();
    if (!m_bInit || !isAutoUnload || isLoop || !source || !source->isPlaying())
        return;
    m_PlayTime += GetWorld().Time().DeltaTime();
    auto clip = source->clip();
    if (clip && m_PlayTime >= clip->Length())
        if (AudioManager* manager = AudioManager::Existing())
            manager->RemoveSound(id);
}

void SoundAutoUnload::Dispose()
{
    // Cleared first, so that the OnDestroy that follows from destroying the node does not ask the
    // manager to remove the sound again.
    m_bInit = false;
    audioSource.Reset();
    assetName.clear();
    if (GetNode() && !GetNode()->IsBeingDestroyed())
        GetWorld().Destroy(GetNode());
}

void SoundAutoUnload::OnDestroy()
{
    // Destroyed from outside: the manager must forget the sound too.
    if (m_bInit) {
        m_bInit = false;
        if (AudioManager* manager = AudioManager::Existing())
            manager->RemoveSound(id);
    }
}
