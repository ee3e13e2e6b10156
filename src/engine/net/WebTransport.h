#pragma once
// The world's web transport: one libcurl multi handle, polled once per frame in the input phase of
// the world's frame loop. No threads: every transfer advances inside Poll on the main thread.

#include "WebRequest.h"

#include <memory>
#include <vector>

namespace engine {
class World;
}

namespace engine::net {

class WebTransport {
public:
    WebTransport();
    ~WebTransport();
    WebTransport(const WebTransport&) = delete;
    WebTransport& operator=(const WebTransport&) = delete;

    // The transport of a world (made on first use, polled by that world's frame loop).
    static WebTransport& Of(World& world);
    // The current world's transport; none without a world.
    static WebTransport* Current();

    // Starts the exchange; false (logged) when it cannot start, and the request then reads done
    // with a network error.
    bool Send(const std::shared_ptr<WebRequest>& request);
    // Advances every transfer and completes the finished ones (their callbacks run here).
    void Poll();
    // Waits up to timeoutMs for socket activity and moves data, completing nothing: completions
    // stay in the frame's poll, which then moves no data itself. For runners and tests that step
    // frames faster than answers come.
    void WaitForActivity(int timeoutMs);
    size_t InFlight() const { return m_InFlight.size(); }

private:
    friend class WebRequest;
    void Remove(WebRequest& request);
    void Step(); // one curl_multi_perform

    World* m_World = nullptr;
    int m_HookId = 0;
    void* m_Multi = nullptr;
    bool m_Moved = false; // a wait moved data since the last poll
    size_t m_Running = 0; // transfers running after the last step
    size_t m_Started = 0; // transfers added since
    std::vector<std::shared_ptr<WebRequest>> m_InFlight;
    std::vector<std::pair<std::shared_ptr<WebRequest>, int>> m_Finished; // kept for its capacity
};

} // namespace engine::net
