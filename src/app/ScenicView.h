#pragma once
// The view as an embedding host application uses it, and all it uses: hand it each command text
// (ExecuteCommand), receive each reply text through the outlet, and step it once per frame. Touch
// input and frame capture complete what a host does with a view. Everything runs on the caller's
// thread, which is the view's main thread.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

struct ScenicViewSettings {
    // The application's writable folder (caches, the device id).
    std::string persistentDataPath = "persistent";
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Dots per inch the screen reports; 0: the device cannot tell.
    float screenDpi = 160.0f;
    // The back end's RSA public key (PEM) for the header token; empty: tokens go unencrypted.
    std::string rsaPublicKey;
    // The application's built-in resources (the UI root and its sprites and fonts); empty: as set.
    std::string resourcesPath;
};

enum class TouchPhase { Began, Moved, Ended };

class ScenicView {
public:
    explicit ScenicView(ScenicViewSettings settings);
    ~ScenicView();
    ScenicView(const ScenicView&) = delete;
    ScenicView& operator=(const ScenicView&) = delete;

    // Host -> view: one command message ("<number>#@<argument>...").
    void ExecuteCommand(const std::string& message);
    // View -> host: called with every reply text, on this thread, while a command or a frame runs.
    void SetReplyOutlet(std::function<void(const std::string&)> outlet);

    // One frame of deltaTime seconds; network transfers progress during frames.
    void Step(float deltaTime);
    // Waits up to timeoutMs for network activity without running a frame (for stepped loops
    // that would otherwise outrun the answers).
    void WaitForActivity(int timeoutMs);
    // True while asset loads are queued or running.
    bool IsLoading() const;
    // The frame rate the view asks for: 0 means no cap; kDefaultFrameRate until it sets one.
    int TargetFrameRate() const;
    static constexpr int kDefaultFrameRate = 30;

    // A finger at screen pixels (x, y) from the bottom-left corner.
    void Touch(int fingerId, TouchPhase phase, float x, float y);
    // Writes the current frame, UI included; false (logged) when there is none to write.
    bool WriteFrame(const std::string& pngPath);

    const ScenicViewSettings& Settings() const { return m_Settings; }

private:
    ScenicViewSettings m_Settings;
    std::unique_ptr<engine::World> m_World;
};
