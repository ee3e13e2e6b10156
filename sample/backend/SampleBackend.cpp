/*
 * Runs an HTTP server on a loopback port that answers operations from JSON fixture files and can
 * be told to misbehave. A POST goes through Handle, which checks the token, records the request,
 * picks the fixture and applies any fault; the route handler then turns the result into a normal,
 * redirected or cut-off response. Uploads change later answers through the stored files and
 * structures. Handlers run on the server's threads while the owner calls the setters, so the
 * shared containers, fault and redirect are reached under m_Lock, and the simple flags and
 * counters are atomic. The lock is not recursive: Handle must release it before calling FaultFor
 * or StoreSimulation.
 */
#include "SampleBackend.h"

#include "services/http/RSAEncryptor.h"

#include "engine/Log.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace sample {

namespace {

// The pointer that OpenSSL hands out belongs to the BIO, so the text is copied here and stays
// valid after BIO_free.
std::string BioText(BIO* bio)
{
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, size_t(n));
}

// Expects bare LF line ends: "a\nb" becomes "a\r\nb", while text that already has CR LF would get
// a second CR.
std::string ToCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string Envelope(int state, const std::string& message, const nlohmann::json& ext)
{
    // The ordered type keeps state, message, ext in this sequence; the plain json type would sort
    // the keys and put ext first.
    nlohmann::ordered_json j;
    j["state"] = state;
    j["message"] = message;
    j["ext"] = ext;
    return j.dump();
}

// Plain names only: the operation becomes a file name.
bool IsPlainName(const std::string& name)
{
    static const std::regex plain("[A-Za-z0-9_]{1,64}");
    // The whole name must match, so an empty name, a dot, a slash or a 65th character refuses it.
    return std::regex_match(name, plain);
}

} // namespace

// When key generation fails, both strings of the pair come back empty.
KeyPair GenerateKeyPair(int bits)
{
    KeyPair pair;
    EVP_PKEY* key = EVP_RSA_gen(unsigned(bits));
    if (!key)
        return pair;
    BIO* pub = BIO_new(BIO_s_mem());
    BIO* priv = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(pub, key);
    // With no cipher and no passphrase the private key is written unencrypted, so it can be read
    // back without a prompt.
    PEM_write_bio_PrivateKey(priv, key, nullptr, nullptr, 0, nullptr, nullptr);
    pair.publicPem = ToCrLf(BioText(pub));
    pair.privatePem = BioText(priv);
    BIO_free(pub);
    BIO_free(priv);
    EVP_PKEY_free(key);
    return pair;
}

// Routes are set up before the thread starts. When the constructor returns, the server is either
// accepting requests or m_Port is 0, which is what IsRunning reports.
SampleBackend::SampleBackend(std::string fixtureDir, std::string privatePem, std::string assetsDir)
    : m_FixtureDir(std::move(fixtureDir))
    , m_PrivatePem(std::move(privatePem))
    , m_Server(std::make_unique<httplib::Server>())
{
    m_Server->set_tcp_nodelay(true); // headers and body go out in separate writes
    // Set high so that an idle connection is ended by the timeout below and not by a request
    // count.
    m_Server->set_keep_alive_max_count(100000);
    m_Server->set_keep_alive_timeout(kKeepAliveSeconds);
    // The view connects in one frame and sends its request in a later one, and on a loaded machine
    // a frame can take seconds, longer than a kept-alive connection waits: a new connection is
    // handed over only once its request has come (or after the longer wait).
    m_Server->set_socket_options([](socket_t sock) {
        // Setting this callback replaces the library's own, so its defaults have to be applied by
        // hand first.
        httplib::default_socket_options(sock);
        int wait = kFirstRequestWaitSeconds;
        setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &wait, sizeof wait);
    });
    m_Server->Post("/api", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string content, type = "application/json", op = req.get_param_value("op");
        bool drop = false;
        ReceivedRequest received { op, req.get_header_value("Token-Vellum"), {}, req.get_header_value("Content-Type"),
            req.body, false, req.has_header("userid") || req.has_header("platform") || req.has_header("dev") };
        // Runs before the redirect check, so a redirected request is still recorded and its
        // uploads are still stored.
        Handle(std::move(received), status, content, type, drop);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // A redirect replaces the finished answer, including one that a fault has shaped.
            if (m_RedirectCode) {
                res.set_redirect(m_RedirectLocation, m_RedirectCode);
                return;
            }
        }
        res.status = status;
        if (drop) {
            // Promise a longer body than is sent, then close the connection.
            auto partial = std::make_shared<std::string>(content.substr(0, content.size() / 2));
            // The provider is called after this handler has returned, so the lambda shares
            // ownership of the half body. Of a 100 byte answer, 100 are announced and 50 written;
            // returning false then makes the library give up the connection.
            res.set_content_provider(content.size(), type, [partial](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0)
                    sink.write(partial->data(), partial->size());
                return false;
            });
            return;
        }
        res.set_content(content, type);
    });
    // Plain downloads: the fixture files themselves.
    m_Server->Get(R"(/files/([A-Za-z0-9_.-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // Looked up first, so a file set or uploaded at run time hides a fixture of the same
            // name.
            if (auto it = m_Files.find(name); it != m_Files.end()) {
                res.status = it->second.second;
                res.set_content(it->second.first, "application/octet-stream");
                return;
            }
        }
        std::ifstream file(m_FixtureDir + "/" + name, std::ios::binary);
        if (name.find("..") != std::string::npos || !file) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        std::stringstream bytes;
        bytes << file.rdbuf();
        res.set_content(bytes.str(), "application/octet-stream");
    });
    // The saved proposed structures follow the uploads once there are any.
    m_Server->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Counted before routing, so GETs that end in a 404 are included.
        if (req.method == "GET" && req.has_header("Token-Vellum"))
            ++m_TokenedGets;
        static const std::string kFile = "/QueryProjectLibraryProposedStructuresResponse.json";
        // Matches the end of the path, under whatever folder the client asks. The size test comes
        // first because the unsigned subtraction after it would otherwise wrap.
        if (req.method == "GET" && req.path.size() > kFile.size()
            && req.path.compare(req.path.size() - kFile.size(), kFile.size(), kFile) == 0)
            if (std::optional<std::string> file = ProposedStructuresFile()) {
                res.set_content(*file, "application/json");
                // Handled skips the routes and the mounted folder; before the first upload the
                // request falls through to them and gets the file on disk.
                return httplib::Server::HandlerResponse::Handled;
            }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Read-only; the server refuses paths that leave the folder.
    if (!assetsDir.empty() && !m_Server->set_mount_point("/api/ScenicAssets", assetsDir))
        engine::LogError("Sample back end can not serve the folder " + assetsDir);
    // Binding here, not on the thread, makes the port known before anyone asks for a URL. On
    // failure no thread is started, hence the joinable test in the destructor.
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) {
        m_Port = 0;
        engine::LogError("Sample back end can not bind a port on 127.0.0.1!");
        return;
    }
    m_Thread = std::thread([this] {
        m_Server->listen_after_bind();
        m_ListenEnded = true;
    });
    // Wait until it serves, or until listening has ended without ever serving.
    while (!m_Server->is_running() && !m_ListenEnded)
        std::this_thread::yield();
    if (!m_Server->is_running()) {
        m_Port = 0;
        engine::LogError("Sample back end can not listen on 127.0.0.1!");
    }
}

bool SampleBackend::IsRunning() const
{
    return m_Port > 0 && m_Server->is_running();
}

SampleBackend::~SampleBackend()
{
    // Set before stopping, so that an answer still in its slow wait ends early and does not hold
    // up the join. The join must finish before the members go, as the handlers use them.
    m_Release = true;
    m_Server->stop();
    if (m_Thread.joinable())
        m_Thread.join();
}

std::string SampleBackend::Url() const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/api";
}

std::string SampleBackend::FileUrl(const std::string& name) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/files/" + name;
}

// A general fault also wipes the faults of single operations, so set it first. SetFault(State5)
// followed by SetFault(None, "X") leaves X working while the others fail.
void SampleBackend::SetFault(BackendFault fault, const std::string& op)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (op.empty()) {
        m_Fault = fault;
        m_OpFaults.clear();
        return;
    }
    for (auto& [name, f] : m_OpFaults)
        if (name == op) {
            f = fault;
            return;
        }
    m_OpFaults.emplace_back(op, fault);
}

BackendFault SampleBackend::FaultFor(const std::string& op) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const auto& [name, f] : m_OpFaults)
        if (name == op)
            return f;
    // An entry for the operation wins even when it is None; the general fault applies only without
    // an entry.
    return m_Fault;
}

void SampleBackend::SetRedirect(int code, std::string location)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_RedirectCode = code;
    m_RedirectLocation = std::move(location);
}

void SampleBackend::SetFile(const std::string& name, std::string bytes, int status)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Files[name] = { std::move(bytes), status };
}

// Returns a copy, since server threads may append to the list as soon as the lock is released.
std::vector<ReceivedRequest> SampleBackend::Received() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Received;
}

size_t SampleBackend::ReceivedCount() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Received.size();
}

// Takes the request by value because it fills in tokenText and accepted before recording it. The
// reference parameters keep the caller's defaults (200, JSON, no drop) unless a fault changes
// them.
void SampleBackend::Handle(ReceivedRequest received, int& status, std::string& content, std::string& type, bool& drop)
{
    const std::string op = received.op;
    const std::string& token = received.token;
    std::string plain, error;
    // A missing or unreadable token leaves tokenText empty, which the pattern below does not
    // match.
    if (!token.empty() && RSAEncryptor::TryDecryptByPrivateKey(token, m_PrivatePem, plain, error))
        received.tokenText = plain;
    // "userid=7&platform=-1&dev=x" passes. The user id and dev may be empty, but platform needs at
    // least one digit.
    static const std::regex tokenForm("userid=[^&]*&platform=-?[0-9]+&dev=[^&]*");
    received.accepted = std::regex_match(received.tokenText, tokenForm);
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Recorded before any slow wait, so a test can see the request while its answer is
        // pending. Refused requests are listed too.
        m_Received.push_back(received);
    }

    nlohmann::json ext;
    std::string message;
    int state = 0;
    if (!received.accepted) {
        state = 5;
        message = "Token refused";
    } else if (!IsPlainName(op)) {
        state = 2;
        message = "Unknown operation";
    } else {
        // A component's own answer, when there is one ("ZJ-2" reads <op>_ZJ_2.json).
        std::string fixture = op;
        // Parsing without exceptions: a malformed body gives a discarded value, which is no
        // object, and the operation's shared fixture is used.
        nlohmann::json request = nlohmann::json::parse(received.body, nullptr, false);
        if (request.is_object() && request.value("build_number", nlohmann::json()).is_string()) {
            std::string number = request["build_number"].get<std::string>();
            std::replace(number.begin(), number.end(), '-', '_');
            // The joined name is checked again because the number comes from the body, and the 64
            // character limit covers operation and number together.
            if (IsPlainName(op + "_" + number) && std::ifstream(m_FixtureDir + "/" + op + "_" + number + ".json"))
                fixture = op + "_" + number;
        }
        std::ifstream file(m_FixtureDir + "/" + fixture + ".json", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        ext = nlohmann::json::parse(text.str(), nullptr, false);
        if (!file || ext.is_discarded()) {
            // A discarded value has no JSON form, so it is replaced by null before the envelope is
            // written.
            ext = nullptr;
            state = 2;
            message = "Unknown operation";
        } else {
            // Reached only when a fixture was read, so an upload operation needs its own fixture
            // file too. The save happens before the fault is applied and stays even if the answer
            // then reports an error.
            StoreSimulation(op, received.body, ext);
        }
    }

    // Faults that keep the envelope break out and are serialised at the end; those that replace
    // the whole body return directly. They also override the answer to a refused token.
    switch (FaultFor(op)) {
    case BackendFault::None:
        break;
    case BackendFault::Status500:
        status = 500;
        state = 1;
        message = "Internal error";
        ext = nullptr;
        break;
    case BackendFault::State5:
        state = 5;
        message = "Forbidden";
        ext = nullptr;
        break;
    case BackendFault::State2:
        state = 2;
        message = "Bad request";
        ext = nullptr;
        break;
    case BackendFault::State3:
        state = 3;
        message = "Unlisted";
        ext = nullptr;
        break;
    case BackendFault::EmptyBody:
        content.clear();
        type = "text/plain";
        return;
    case BackendFault::Html:
        content = "<html><body><h1>502 Bad Gateway</h1></body></html>";
        type = "text/html";
        return;
    case BackendFault::Status201:
        status = 201;
        break;
    case BackendFault::Status204:
        status = 204; // no body may follow
        content.clear();
        type = "text/plain";
        return;
    case BackendFault::Status404:
        status = 404;
        content = "Not Found";
        type = "text/plain";
        return;
    case BackendFault::Drop:
        // The content is still built in full; the route handler cuts it in half.
        drop = true;
        break;
    case BackendFault::Slow:
        // Sleeps in 5 ms steps, 400 of them for the default 2000 ms, to notice a release soon. The
        // release flag is never reset, so later slow answers do not wait either. No lock is held
        // here, so other requests can go on.
        for (int waited = 0; waited < m_SlowMs && !m_Release; waited += 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        break;
    }
    content = Envelope(state, message, ext);
}

// Changes ext only for the three operations it knows and only when the body is an object;
// otherwise the fixture's answer stands.
void SampleBackend::StoreSimulation(const std::string& op, const std::string& body, nlohmann::json& ext)
{
    nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object())
        return;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (op == "UploadNavigationSimBimConfig" && request.value("bim_config", nlohmann::json()).is_string()) {
        // An id of 12 gives "sim_scene_12.json" and a missing id counts as 0. The list query
        // builds the same name, so both must change together.
        const std::string name = "sim_scene_" + std::to_string(request.value("sim_bim_config_main_id_un", 0)) + ".json";
        m_Files[name] = { request["bim_config"].get<std::string>(), 200 };
        // FileUrl takes no lock, so it can be called while m_Lock is held.
        ext = { { "result", nlohmann::json::array({ { { "config_url", FileUrl(name) } } }) } };
    } else if (op == "QueryNavigationSimBimConfigList") {
        const std::string name = "sim_scene_" + std::to_string(request.value("sim_bim_config_main_id_un", 0)) + ".json";
        // Without a stored document for this id, the fixture's list is returned unchanged.
        if (m_Files.count(name))
            ext = { { "result", nlohmann::json::array({ { { "config_url", FileUrl(name) } } }) } };
    } else if (op == "UploadProjectLibraryProposedStructures" && request.value("upload_list", nlohmann::json()).is_array()) {
        nlohmann::json answers = nlohmann::json::array();
        for (const nlohmann::json& item : request["upload_list"]) {
            if (!item.is_object())
                continue;
            const int id = item.value("proposed_structures_id", 0);
            // Uploads merge by id: a new id starts as null and becomes an object at its first key,
            // while a known one keeps the fields that the new item leaves out. If id 4 has height
            // 10 and a name, uploading only height 12 keeps the name.
            nlohmann::json& stored = m_ProposedStructures[id];
            for (auto it = item.begin(); it != item.end(); ++it)
                stored[it.key()] = it.value();
            answers.push_back({ { "my_id", id }, { "your_id", id } });
        }
        // Replaces only the result member; other members of the fixture stay in the answer.
        ext["result"] = answers;
    }
}

std::optional<std::string> SampleBackend::ProposedStructuresFile() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_ProposedStructures.empty())
        return std::nullopt;
    nlohmann::json result = nlohmann::json::array();
    // The map is ordered, so the structures come out by ascending id, whatever the upload order.
    for (const auto& [id, item] : m_ProposedStructures)
        result.push_back(item);
    return nlohmann::json({ { "result", result } }).dump();
}

} // namespace sample
