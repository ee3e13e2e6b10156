#pragma once
// A stand-in back end for tests and the demo (cpp-httplib, loopback only). It answers
// POST <Url()>?op=<Name> with the envelope {state, message, ext} whose ext is the fixture file
// <Name>.json, serves GET /files/<name> from the same folder and, when given an assets folder,
// GET /api/ScenicAssets/<path> from it (so one server address serves operations and assets), checks the "Token-Vellum" header with the test private
// key, and can inject faults. The server runs on its own thread and stops when the object is destroyed.

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace sample {

struct KeyPair {
    std::string publicPem; // X.509 SubjectPublicKeyInfo, CR LF line ends
    std::string privatePem; // PKCS#8
};
// A fresh RSA key pair (test use only; nothing ships a private key).
KeyPair GenerateKeyPair(int bits = 1024);

enum class BackendFault {
    None,
    Status500, // 500 with an envelope of state 1
    State5, // 200 with an envelope of state 5
    EmptyBody, // 200 with nothing
    Html, // 200 with an error page
    Status201, // 201 with a valid envelope
    Status404, // a plain 404 page
    Drop, // the connection closes in the middle of the answer
    Slow, // the answer waits (SetSlowMilliseconds) before it is sent
    State3, // 200 with an envelope of state 3 (no such member)
    Status204, // 204, which has no body
    State2, // 200 with an envelope of state 2 (bad request)
};

struct ReceivedRequest {
    std::string op;
    std::string token; // the header as sent
    std::string tokenText; // the token decrypted ("" when it could not be)
    std::string contentType;
    std::string body;
    bool accepted = false;
    bool plainHeaders = false; // "userid", "platform" or "dev" arrived as headers of their own
};

class SampleBackend {
public:
    // How long a kept-alive connection waits for its next request before it is closed.
    static constexpr int kKeepAliveSeconds = 2;
    // How long a new connection may wait for its first request before it is handed to a worker.
    static constexpr int kFirstRequestWaitSeconds = 30;

    // fixtureDir: the folder of <Name>.json files; privatePem: the key that reads tokens;
    // assetsDir: the folder served under Url() + "/ScenicAssets/" ("" for none).
    SampleBackend(std::string fixtureDir, std::string privatePem, std::string assetsDir = {});
    ~SampleBackend();
    SampleBackend(const SampleBackend&) = delete;
    SampleBackend& operator=(const SampleBackend&) = delete;

    // "http://127.0.0.1:<port>/api": the client's UrlPrefix.
    std::string Url() const;
    // "http://127.0.0.1:<port>/files/<name>"
    std::string FileUrl(const std::string& name) const;
    int Port() const { return m_Port; }
    // False (logged at construction) when no loopback port could be bound or served: every
    // request to it then fails to connect.
    bool IsRunning() const;

    // A fault for every operation, or (op not empty) for that operation only.
    void SetFault(BackendFault fault, const std::string& op = {});
    void SetSlowMilliseconds(int ms) { m_SlowMs = ms; }
    // Ends every slow answer now (tests call it before they finish).
    void ReleaseSlow() { m_Release = true; }

    // Every operation is answered with this redirect (code 0: none); the request is still recorded.
    void SetRedirect(int code, std::string location);
    // A file served under FileUrl(name) with this status, before the fixture folder's.
    void SetFile(const std::string& name, std::string bytes, int status = 200);

    std::vector<ReceivedRequest> Received() const;
    size_t ReceivedCount() const;
    // GETs of any path that arrived with a "Token-Vellum" header.
    int TokenedGets() const { return m_TokenedGets; }

private:
    BackendFault FaultFor(const std::string& op) const;
    // The simulation's saves: a posted scene document is served as a file that the document
    // list then names; posted proposed structures make up the proposed-structures file.
    void StoreSimulation(const std::string& op, const std::string& body, nlohmann::json& ext);
    std::optional<std::string> ProposedStructuresFile() const;
    void Handle(ReceivedRequest received, int& status, std::string& content, std::string& type, bool& drop);

    std::string m_FixtureDir;
    std::string m_PrivatePem;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Lock;
    BackendFault m_Fault = BackendFault::None;
    std::vector<std::pair<std::string, BackendFault>> m_OpFaults;
    std::vector<ReceivedRequest> m_Received;
    int m_RedirectCode = 0;
    std::string m_RedirectLocation;
    std::map<std::string, std::pair<std::string, int>> m_Files;
    std::map<int, nlohmann::json> m_ProposedStructures;
    std::atomic<int> m_SlowMs { 2000 };
    std::atomic<bool> m_Release { false };
    std::atomic<bool> m_ListenEnded { false };
    std::atomic<int> m_TokenedGets { 0 };
};

} // namespace sample
