#pragma once
// A loopback file server for tests and the demo (cpp-httplib on 127.0.0.1, a free port): serves
// a folder read-only and injects faults per file: a dropped connection, a 404, a 500, a slow
// answer, damaged bytes (a CRC that no longer matches) or a broken JSON text. It answers on its
// own thread and stops when destroyed.

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace assetserver {

enum class Fault { None, Drop, NotFound, ServerError, Slow, BadCrc, BadJson };

class LoopbackAssetServer {
public:
    explicit LoopbackAssetServer(std::filesystem::path root);
    ~LoopbackAssetServer();
    LoopbackAssetServer(const LoopbackAssetServer&) = delete;
    LoopbackAssetServer& operator=(const LoopbackAssetServer&) = delete;

    // False when no port could be bound.
    bool Start();
    void Stop();
    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path = "") const;

    // The fault for a file, matched by its last path segment; times < 0: every request,
    // otherwise only the next `times` requests.
    void SetFault(const std::string& fileName, Fault fault, int times = -1);
    // Faults for the next requests of a file, one each, in order; then none.
    void QueueFaults(const std::string& fileName, std::vector<Fault> faults);
    void ClearFaults();
    void SetSlowDelayMs(int milliseconds);
    // Requests seen for a file (by last path segment).
    int RequestCount(const std::string& fileName) const;

private:
    struct Rule {
        Fault fault = Fault::None;
        int times = -1;
        std::deque<Fault> queue;
    };
    Fault TakeFault(const std::string& fileName);

    std::filesystem::path m_Root;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Lock; // the server thread and the test thread share the tables below
    std::map<std::string, Rule> m_Faults;
    std::map<std::string, int> m_Counts;
    int m_SlowMs = 300;
};

} // namespace assetserver
