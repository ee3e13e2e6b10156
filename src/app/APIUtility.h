#pragma once
// The host endpoint on the node "APIUtility": the host delivers each message to ExecuteCommand,
// which parses and dispatches it; SendCommand formats and logs a reply. Main thread only.

#include "IAPIUtility.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <optional>
#include <string>

class APIUtility : public engine::Component, public IAPIUtility {
public:
    void Init(APIManager* manager, std::string executeCommandFunctionName, std::string splitFlag) override;
    std::string SendCommand(APICommand command, const std::vector<QBody>& arrayObject) override;
    void ExecuteCommand(const std::string& message) override;

    // The message cut at the first separator: the command number (none when it is not a 32-bit
    // decimal integer) and the argument text.
    struct SplitResult {
        std::optional<int> command;
        std::string dataStr;
    };
    static SplitResult SplitMessage(std::string_view message);
    // The text a message is logged with; the user data of command 3 is not written out.
    static std::string LoggedMessage(std::string_view message, const SplitResult& split);

protected:
    void Start() override;
    virtual std::string TypeName() const;
    std::string GenerateMessage(APICommand command, const std::vector<QBody>& arrayObject);

    engine::Handle<engine::Component> m_Manager;
    std::string m_ExecuteCommandFunctionName;
    std::string m_SplitFlag;
    std::string m_StringBuilder;
};
