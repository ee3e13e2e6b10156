/*
 * Adds delivery to the base class's formatting and logging: the finished text goes to the current
 * activity under the function name given to Init, and is returned either way.
 */
#include "AndroidAPIUtility.h"

#include "HostActivity.h"

#include "engine/TypeName.h"

std::string AndroidAPIUtility::SendCommand(APICommand command, const std::vector<QBody>& arrayObject)
{
    std::string text = APIUtility::SendCommand(command, arrayObject);
    if (HostActivity* activity = HostActivity::Current())
        activity->Call(m_ExecuteCommandFunctionName, text);
    return text;
}

std::string AndroidAPIUtility::TypeName() const
{
    return engine::SimpleTypeName<AndroidAPIUtility>();
}
