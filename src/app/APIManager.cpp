/*
 * Carries commands between the host endpoint and the subsystems. On waking, the manager sets up
 * the endpoint on a child node and then fills the command table. Running a command looks up its
 * number and calls the handlers found, while replies reach the endpoint by a direct call or by an
 * event holding an APICommandData. Each use of the endpoint fetches it afresh and checks it for
 * null, so a lost endpoint drops the message instead of crashing.
 */
#include "APIManager.h"

#include "APICommandData.h"
#include "AndroidAPIUtility.h"
#include "CommandText.h"

#include "framework/ClassExtention.h"

#include "engine/Node.h"
#include "engine/World.h"

void APIManager::OnAwake()
{
    InitEndpoint();
    RegisterAllCommands();
}

// A direct child of the right name is reused, and one is created only when none is found. The
// endpoint component is added in both cases.
void APIManager::InitEndpoint()
{
    const std::string nodeName = "APIUtility";
    engine::Node* node = nullptr;
    for (engine::Node* child : GetNode()->Children())
        if (child->GetName() == nodeName) {
            node = child;
            break;
        }
    if (!node) {
        node = GetWorld().CreateNode(nodeName);
        node->SetParent(GetNode(), false);
    }
    auto* endpoint = node->AddComponent<AndroidAPIUtility>();
    m_APIUtility = endpoint;
    endpoint->Init(this, EXECUTE_COMMAND_FUNCTION_NAME, SPLIT_FLAG);
}

IAPIUtility* APIManager::Endpoint() const
{
    return dynamic_cast<IAPIUtility*>(m_APIUtility.Get());
}

void APIManager::InitRegisterEvents()
{
    RegisterEvent<&APIManager::OnSendCommand>(QEventID::SendCommand);
    RegisterEvent<&APIManager::OnExecuteCommandInternal>(QEventID::ExecuteCommandInternal);
}

// A second handler with the same owner and name is logged and dropped, so the first stays in
// force.
void APIManager::RegisterCommandListener(APICommand command, OnReceivedCommand handler)
{
    auto& list = m_DictOnReceivedCommand[int(command)];
    for (const auto& existing : list)
        if (existing.owner == handler.owner && existing.name == handler.name) {
            engine::LogError("OnReceivedCommand is already exists!");
            return;
        }
    list.push_back(std::move(handler));
}

void APIManager::ExecuteCommandInternal(APICommand command, const std::string& dataStr)
{
    auto it = m_DictOnReceivedCommand.find(int(command));
    if (it == m_DictOnReceivedCommand.end())
        return;
    // Copies: a handler may register further handlers for the same number.
    std::vector<OnReceivedCommand> handlers = it->second;
    for (const auto& handler : handlers)
        if (handler.function)
            handler.function(dataStr);
}

std::string APIManager::SendCommand(APICommand command, const std::vector<QBody>& arrayObject)
{
    IAPIUtility* endpoint = Endpoint();
    if (ClassExtention::IsNull<IAPIUtility>(endpoint))
        return {};
    return endpoint->SendCommand(command, arrayObject);
}

size_t APIManager::HandlerCount(APICommand command) const
{
    auto it = m_DictOnReceivedCommand.find(int(command));
    return it == m_DictOnReceivedCommand.end() ? 0 : it->second.size();
}

std::vector<std::string> APIManager::HandlerNames(APICommand command) const
{
    std::vector<std::string> names;
    if (auto it = m_DictOnReceivedCommand.find(int(command)); it != m_DictOnReceivedCommand.end())
        for (const auto& handler : it->second)
            names.push_back(handler.name);
    return names;
}

// An event brings at most one argument; a record without data sends the bare command.
void APIManager::OnSendCommand(int, QMsg* msg)
{
    std::shared_ptr<APICommandData> data = msg ? msg->Body.Share<APICommandData>() : nullptr;
    if (!data) {
        engine::LogError("APICommandData is null!");
        return;
    }
    std::vector<QBody> arguments;
    if (data->data)
        arguments.push_back(data->data);
    IAPIUtility* endpoint = Endpoint();
    if (!ClassExtention::IsNull<IAPIUtility>(endpoint))
        endpoint->SendCommand(data->command, arguments);
    // Recycling comes last, because the command is still read from the record during the send.
    APICommandData::Recycle2Cache(data);
}

void APIManager::OnExecuteCommandInternal(int, QMsg* msg)
{
    auto* data = msg ? msg->Body.As<APICommandData>() : nullptr;
    if (!data) {
        engine::LogError("APICommandData is null!");
        return;
    }
    // Builds the number, then the separator and argument if there is data: command 12 gives "12"
    // alone, or "12#@" plus the argument. An argument that can't be formatted leaves "12#@".
    m_StringBuilder = std::to_string(int(data->command));
    if (data->data) {
        m_StringBuilder += SPLIT_FLAG;
        m_StringBuilder += CommandText::FormatArgument(data->data).value_or("");
    }
    // The local copy keeps the text intact if running the command raises this event again and the
    // member is rewritten.
    std::string text = m_StringBuilder;
    IAPIUtility* endpoint = Endpoint();
    if (!ClassExtention::IsNull<IAPIUtility>(endpoint))
        endpoint->ExecuteCommand(text);
}
