#pragma once
// The host endpoint as the channel's manager sees it.

#include "APICommand.h"

#include "framework/QBody.h"

#include <string>
#include <vector>

class APIManager;

class IAPIUtility {
public:
    virtual ~IAPIUtility() = default;
    virtual void Init(APIManager* manager, std::string executeCommandFunctionName, std::string splitFlag) = 0;
    // The text sent (formatted and logged even when it cannot be delivered).
    virtual std::string SendCommand(APICommand command, const std::vector<QBody>& arrayObject) = 0;
    virtual void ExecuteCommand(const std::string& message) = 0;
};
