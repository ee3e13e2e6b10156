#include "WebTransport.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine::net {

namespace {
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace

WebTransport::WebTransport()
{
    GlobalInit();
    m_Multi = curl_multi_init();
}

WebTransport::~WebTransport()
{
    if (m_World && m_HookId)
        m_World->RemoveFrameHook(m_HookId);
    // Requests still in flight end as aborted; their callbacks may not reach a dying world, so
    // they are dropped first.
    auto inFlight = std::move(m_InFlight);
    for (auto& request : inFlight) {
        if (request->m_Easy)
            curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(request->m_Easy));
        request->m_OnComplete = nullptr;
        request->Finish(true, "Request aborted");
    }
    if (m_Multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

WebTransport& WebTransport::Of(World& world)
{
    WebTransport& transport = world.Service<WebTransport>();
    if (!transport.m_World) {
        transport.m_World = &world;
        transport.m_HookId = world.AddFrameHook(FramePhase::Input, [t = &transport] { t->Poll(); });
    }
    return transport;
}

WebTransport* WebTransport::Current()
{
    World* world = World::Current();
    if (!world || world->IsShuttingDown())
        return nullptr;
    return &Of(*world);
}

bool WebTransport::Send(const std::shared_ptr<WebRequest>& request)
{
    if (!request || request->m_Sent)
        return false;
    request->m_Sent = true;
    if (!m_Multi || !request->Prepare()) {
        LogError("Cannot start web request " + request->m_Url);
        request->Finish(true, "Cannot start request");
        return false;
    }
    CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(request->m_Easy));
    if (rc != CURLM_OK) {
        LogError("Cannot start web request " + request->m_Url + ": " + curl_multi_strerror(rc));
        request->Finish(true, curl_multi_strerror(rc));
        return false;
    }
    request->m_Transport = this;
    m_InFlight.push_back(request);
    ++m_Started;
    return true;
}

void WebTransport::Remove(WebRequest& request)
{
    if (request.m_Easy)
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(request.m_Easy));
    request.m_Transport = nullptr;
    // The caller holds its own reference, so erasing ours cannot destroy the request under it.
    std::erase_if(m_InFlight, [&](const std::shared_ptr<WebRequest>& r) { return r.get() == &request; });
}

void WebTransport::Poll()
{
    if (!m_Multi || m_InFlight.empty())
        return;
    auto* multi = static_cast<CURLM*>(m_Multi);
    // A wait since the last poll already moved the data: one transfer step per frame.
    if (!m_Moved)
        Step();
    m_Moved = false;
    int queued = 0;
    // The list's buffer is reused; a poll from inside a completion gets a fresh one.
    auto finished = std::move(m_Finished);
    finished.clear();
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        WebRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
        auto it = std::find_if(
            m_InFlight.begin(), m_InFlight.end(), [&](const std::shared_ptr<WebRequest>& r) { return r.get() == raw; });
        if (it == m_InFlight.end())
            continue;
        long code = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
        (*it)->m_ResponseCode = code;
        finished.emplace_back(*it, int(msg->data.result));
    }
    // Complete after reading every message: callbacks may send or abort other requests.
    for (auto& [request, result] : finished) {
        if (request->m_Done)
            continue; // aborted by an earlier completion in this list
        Remove(*request);
        if (result == CURLE_OK)
            request->Finish(false, {});
        else {
            request->m_Body.clear();
            request->Finish(true, curl_easy_strerror(CURLcode(result)));
        }
    }
    finished.clear();
    if (m_Finished.capacity() < finished.capacity())
        m_Finished = std::move(finished);
}

void WebTransport::WaitForActivity(int timeoutMs)
{
    if (!m_Multi || m_InFlight.empty())
        return;
    auto* multi = static_cast<CURLM*>(m_Multi);
    // The sockets and timers the last transfer step left are what the wait watches (a new
    // transfer's timer is due at once), so one step after the wait is enough.
    // Finished transfers wait for the frame's poll: nothing to wait for then.
    if (m_Running + m_Started >= m_InFlight.size()) {
        int fds = 0;
        curl_multi_poll(multi, nullptr, 0, timeoutMs, &fds);
    }
    Step();
    m_Moved = true;
}

void WebTransport::Step()
{
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(m_Multi), &running);
    m_Running = size_t(std::max(running, 0));
    m_Started = 0;
}

} // namespace engine::net
