#include "LoopbackAssetServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace assetserver {

namespace {

// Accepts 1 to 255 ASCII letters, digits, dots, underscores and hyphens. Refusing "." and ".."
// keeps a path from climbing out of the root, while a name such as "a..b" passes.
bool SafeSegment(const std::string& s)
{
    if (s.empty() || s == "." || s == ".." || s.size() > 255)
        return false;
    for (char c : s) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

LoopbackAssetServer::LoopbackAssetServer(std::filesystem::path root)
    : m_Root(std::move(root))
{
}

LoopbackAssetServer::~LoopbackAssetServer()
{
    Stop();
}

bool LoopbackAssetServer::Start()
{
    // A repeated call builds nothing and reports the earlier outcome; after a failed bind it stays
    // false until Stop clears m_Server.
    if (m_Server)
        return m_Port > 0;
    m_Server = std::make_unique<httplib::Server>();
    m_Server->set_keep_alive_timeout(1);
    m_Server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        std::filesystem::path file = m_Root;
        std::string last;
        std::stringstream segments(req.path);
        std::string segment;
        while (std::getline(segments, segment, '/')) {
            // Leading and doubled slashes give empty pieces: "/a//b.json" yields "a" and "b.json",
            // and the last one selects the rule.
            if (segment.empty())
                continue;
            if (!SafeSegment(segment)) {
                res.status = 404;
                return;
            }
            file /= segment;
            last = segment;
        }
        // Taken before the file is checked, so a request for a missing file is counted and uses up
        // a fault too.
        Fault fault = TakeFault(last);
        std::ifstream in(file, std::ios::binary);
        if (last.empty() || !in || fault == Fault::NotFound || !std::filesystem::is_regular_file(file)) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        switch (fault) {
        case Fault::ServerError:
            res.status = 500;
            res.set_content("server error", "text/plain");
            return;
        case Fault::Drop: {
            // Headers promise the whole file, then the connection closes: the client sees no answer.
            size_t length = body.size() + 1;
            // Returning false on the first call makes httplib abort the answer. The extra byte
            // keeps the length above zero for an empty file.
            res.set_content_provider(
                length, "application/octet-stream", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        case Fault::Slow: {
            int ms;
            {
                // Only the copy is locked; sleeping with the lock held would block the setters and
                // other requests.
                std::lock_guard<std::mutex> guard(m_Lock);
                ms = m_SlowMs;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            break;
        }
        case Fault::BadCrc:
            // Flips bits of the middle byte, index 2 of 5, so the length stays the same. An empty
            // body has no byte to change.
            if (!body.empty())
                body[body.size() / 2] = char(body[body.size() / 2] ^ 0x5a);
            break;
        case Fault::BadJson:
            body = "{\"broken\": [1, 2,";
            break;
        default:
            break;
        }
        res.set_content(std::move(body), "application/octet-stream");
    });
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0)
        return false;
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // httplib's stop() acts only on a running listener, so returning earlier could let Stop wait
    // on a thread that never ends.
    while (!m_Server->is_running())
        std::this_thread::yield();
    return true;
}

void LoopbackAssetServer::Stop()
{
    if (!m_Server)
        return;
    m_Server->stop();
    if (m_Thread.joinable())
        m_Thread.join();
    m_Server.reset();
}

std::string LoopbackAssetServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LoopbackAssetServer::SetFault(const std::string& fileName, Fault fault, int times)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Faults[fileName] = Rule { fault, times, {} };
}

void LoopbackAssetServer::QueueFaults(const std::string& fileName, std::vector<Fault> faults)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    Rule& rule = m_Faults[fileName];
    rule.fault = Fault::None;
    // Zero times means that no standing fault follows once the queue is used up.
    rule.times = 0;
    rule.queue.assign(faults.begin(), faults.end());
}

void LoopbackAssetServer::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Faults.clear();
}

void LoopbackAssetServer::SetSlowDelayMs(int milliseconds)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_SlowMs = milliseconds;
}

int LoopbackAssetServer::RequestCount(const std::string& fileName) const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    auto it = m_Counts.find(fileName);
    return it == m_Counts.end() ? 0 : it->second;
}

Fault LoopbackAssetServer::TakeFault(const std::string& fileName)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    ++m_Counts[fileName];
    auto it = m_Faults.find(fileName);
    if (it == m_Faults.end())
        return Fault::None;
    if (!it->second.queue.empty()) {
        Fault next = it->second.queue.front();
        it->second.queue.pop_front();
        return next;
    }
    // The queue goes first, then the counter: times 2 drops to 1, then 0, and the third request
    // gets None. A negative value is never decremented.
    if (it->second.times == 0)
        return Fault::None;
    if (it->second.times > 0)
        --it->second.times;
    return it->second.fault;
}

} // namespace assetserver
