#pragma once
// The host message channel (manager id 5000): owns the host endpoint on its child node
// "APIUtility" and the command table, which turns every host command into events for the
// subsystem that owns it. Replies go out through event 5000 (SendCommand); event 5001 runs a
// command as if the host had sent it. Main thread only.

#include "APICommand.h"
#include "IAPIUtility.h"

#include "framework/QMgrBehaviour.h"

#include "engine/Object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class APIManager : public QMgrBehaviour {
public:
    static constexpr const char* SPLIT_FLAG = "#@";
    static constexpr const char* EXECUTE_COMMAND_FUNCTION_NAME = "_ExecuteCommand";

    // A handler of one command number, taking the argument text. Two handlers are the same when
    // they have the same owner and name.
    struct OnReceivedCommand {
        const void* owner = nullptr;
        std::string name;
        std::function<void(const std::string&)> function;
    };

    int ManagerId() const override { return 5000; }

    void RegisterCommandListener(APICommand command, OnReceivedCommand handler);
    // Runs every handler of the number in registration order; a number without handlers does nothing.
    void ExecuteCommandInternal(APICommand command, const std::string& dataStr);
    // Sends straight to the host with any number of arguments; the text sent.
    std::string SendCommand(APICommand command, const std::vector<QBody>& arrayObject);

    IAPIUtility* Endpoint() const;
    size_t CommandCount() const { return m_DictOnReceivedCommand.size(); }
    size_t HandlerCount(APICommand command) const;
    std::vector<std::string> HandlerNames(APICommand command) const;

protected:
    void OnAwake() override;
    void InitRegisterEvents() override;

private:
    void InitEndpoint();
    void RegisterAllCommands();
    void OnSendCommand(int eventId, QMsg* msg);
    void OnExecuteCommandInternal(int eventId, QMsg* msg);

    std::string m_StringBuilder;
    engine::Handle<engine::Component> m_APIUtility;
    std::map<int, std::vector<OnReceivedCommand>> m_DictOnReceivedCommand;
};
