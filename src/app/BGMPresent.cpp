/*
 * Handles the host's music commands by driving the external audio manager. Setting a track drops
 * the old one, stores the address and starts a load whose outcome is sent back as a reply.
 * Enabling creates the sound from the loaded track and keeps its id in m_ID, where -1 means no
 * sound. Seek, mute and pause first pass RequireEnabled, and seek and pause then act on that id.
 */
#include "BGMPresent.h"

#include "APICommandData.h"

#include "framework/QMsg.h"

#include "services/ExternalAudioManager.h"

#include "engine/Log.h"

using Trellis::Runtime::ExternalAudioManager;

namespace {
int IntBody(QMsg* msg)
{
    // A missing message or a body that is not an int counts as 0, which means off for the enable
    // command and play for the pause command.
    if (!msg)
        return 0;
    if (auto* value = msg->Body.As<int>())
        return *value;
    return 0;
}
} // namespace

void BGMPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition("BIM_CONFIG_LOADED", true);
    // One event stands for all five: if it is already registered, a repeated initialisation does
    // not register the handlers twice.
    if (!HasPrivateEvent(int(QEventID::APISetBGM))) {
        RegisterEvent<&BGMPresent::OnSetBGM>(QEventID::APISetBGM);
        RegisterEvent<&BGMPresent::OnSetBGMEnabled>(QEventID::APISetBGMEnabled);
        RegisterEvent<&BGMPresent::OnSetBGMProgress>(QEventID::APISetBGMProgress);
        RegisterEvent<&BGMPresent::OnSetBGMMute>(QEventID::APISetBGMMute);
        RegisterEvent<&BGMPresent::OnPauseBGM>(QEventID::APIPauseBGM);
    }
    if (onInitFinished)
        onInitFinished(QBody());
}

void BGMPresent::OnSetBGM(int, QMsg* msg)
{
    // Runs even when the new address equals the old one, so the track is unloaded and loaded
    // again.
    if (!m_URL.empty())
        Reset();
    auto* text = msg ? msg->Body.As<std::string>() : nullptr;
    m_URL = text ? *text : std::string();
    ExternalAudioManager* audio = ExternalAudioManager::Instance();
    // The load may finish after this present is gone, so the callbacks hold a handle instead of
    // this, and then send nothing.
    engine::Handle<BGMPresent> self(this);
    auto reply = [self](int loaded) {
        if (BGMPresent* present = self.Get())
            present->SendEvent(QEventID::SendCommand,
                QBody(APICommandData::Allocate(APICommand::APISetBGM, QBody(loaded))));
    };
    if (!audio) {
        reply(0);
        return;
    }
    audio->LoadSound(m_URL, [reply] { reply(1); }, [reply] { reply(0); });
}

void BGMPresent::OnSetBGMEnabled(int, QMsg* msg)
{
    bEnabled(IntBody(msg) != 0);
}

void BGMPresent::OnEnabled()
{
    ExternalAudioManager* audio = ExternalAudioManager::Instance();
    // The sound can only be made from a loaded track, so enabling before the load has finished
    // ends here.
    if (!audio || !audio->HasSound(m_URL)) {
        engine::LogError("Need to set BGM first!");
        return;
    }
    // Removes an earlier sound first, since overwriting m_ID would leave that one playing with no
    // id to stop it.
    Clear();
    m_ID = audio->CreateSound(m_URL, true, true);
}

void BGMPresent::Clear()
{
    if (m_ID == -1)
        return;
    if (ExternalAudioManager* audio = ExternalAudioManager::Instance())
        audio->RemoveSound(m_ID);
    m_ID = -1;
}

void BGMPresent::Reset()
{
    // The sound goes before the track it was created from is unloaded.
    Clear();
    if (!m_URL.empty()) {
        if (ExternalAudioManager* audio = ExternalAudioManager::Instance())
            audio->UnloadSound(m_URL);
        m_URL.clear();
    }
}

bool BGMPresent::RequireEnabled()
{
    if (!bEnabled()) {
        engine::LogError("Need to set BGM enabled first!");
        return false;
    }
    return true;
}

void BGMPresent::OnSetBGMProgress(int, QMsg* msg)
{
    if (!RequireEnabled())
        return;
    // Without a float in the body the position stays 0, the start of the track.
    float progress = 0.0f;
    if (msg)
        if (auto* value = msg->Body.As<float>())
            progress = *value;
    if (ExternalAudioManager* audio = ExternalAudioManager::Instance())
        audio->SetAudioTime(m_ID, progress);
}

void BGMPresent::OnSetBGMMute(int, QMsg* msg)
{
    if (!RequireEnabled())
        return;
    if (ExternalAudioManager* audio = ExternalAudioManager::Instance())
        audio->MuteAudio(IntBody(msg));
}

void BGMPresent::OnPauseBGM(int, QMsg* msg)
{
    if (!RequireEnabled())
        return;
    ExternalAudioManager* audio = ExternalAudioManager::Instance();
    if (!audio)
        return;
    if (IntBody(msg) != 0)
        audio->PauseSound(m_ID);
    else
        audio->PlaySound(m_ID);
}
