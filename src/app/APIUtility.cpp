/*
 * Turns host messages into command calls and command replies into text. On the way in,
 * ExecuteCommand cuts the text with SplitMessage, logs it through LoggedMessage and hands the
 * number and argument text to the manager given to Init. On the way out, SendCommand joins the
 * number and arguments through GenerateMessage, logs the text and returns it, leaving delivery to
 * an override. Init has to run first, since dispatch needs its manager and formatting its
 * separator.
 */
#include "APIUtility.h"

#include "APIManager.h"
#include "CommandText.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TypeName.h"

void APIUtility::Init(APIManager* manager, std::string executeCommandFunctionName, std::string splitFlag)
{
    m_Manager = manager;
    m_ExecuteCommandFunctionName = std::move(executeCommandFunctionName);
    m_SplitFlag = std::move(splitFlag);
    m_StringBuilder.clear();
}

void APIUtility::Start()
{
    engine::LogInfo(GetNode()->GetName() + " (" + TypeName() + ")");
}

APIUtility::SplitResult APIUtility::SplitMessage(std::string_view message)
{
    SplitResult result;
    size_t at = message.find(CommandText::SPLIT_FLAG);
    std::string_view number = message;
    // A separator at position 0 is not cut at, so the whole message goes to the number parser and
    // dataStr stays empty. Later separators stay inside dataStr.
    if (at != std::string_view::npos && at > 0) {
        number = message.substr(0, at);
        result.dataStr = std::string(message.substr(at + CommandText::SPLIT_FLAG.size()));
    }
    result.command = CommandText::ParseInt(number);
    return result;
}

std::string APIUtility::LoggedMessage(std::string_view message, const SplitResult& split)
{
    // An unparsed command is an empty optional, which compares unequal here, so such a message is
    // logged in full.
    if (split.command == int(APICommand::SetUserData) && !split.dataStr.empty())
        return std::string(message.substr(0, message.find(CommandText::SPLIT_FLAG))) + "#@<user data>";
    return std::string(message);
}

void APIUtility::ExecuteCommand(const std::string& message)
{
    SplitResult split = SplitMessage(message);
    engine::LogInfo("Scenic3D ExecuteCommand : " + LoggedMessage(message, split));
    if (message.empty()) {
        engine::LogError("ExecuteCommand received null message!");
        return;
    }
    if (!split.command) {
        std::string_view number = std::string_view(message).substr(0, message.find(CommandText::SPLIT_FLAG));
        engine::LogError("ExecuteCommand can not parse command number! " + std::string(number));
        return;
    }
    // The handle is resolved and cast at each message; when that gives no APIManager, the command
    // is dropped without a log line.
    auto* manager = dynamic_cast<APIManager*>(m_Manager.Get());
    if (manager)
        manager->ExecuteCommandInternal(APICommand(*split.command), split.dataStr);
}

std::string APIUtility::GenerateMessage(APICommand command, const std::vector<QBody>& arrayObject)
{
    m_StringBuilder.clear();
    m_StringBuilder += std::to_string(int(command));
    for (const QBody& argument : arrayObject) {
        m_StringBuilder += m_SplitFlag;
        // An argument without a text form still gets its separator, so later ones keep their
        // position: if the second of three has none, two separators stand side by side before the
        // third.
        m_StringBuilder += CommandText::FormatArgument(argument).value_or("");
    }
    return m_StringBuilder;
}

std::string APIUtility::SendCommand(APICommand command, const std::vector<QBody>& arrayObject)
{
    std::string text = GenerateMessage(command, arrayObject);
    engine::LogInfo("Scenic3D SendCommand : " + text);
    return text;
}

std::string APIUtility::TypeName() const
{
    return engine::SimpleTypeName<APIUtility>();
}
