#pragma once
// The endpoint that delivers every reply to the host activity's method "_ExecuteCommand". While
// the host has registered no activity, replies are formatted and logged but not delivered; each
// send looks again, so delivery starts as soon as the activity exists.

#include "APIUtility.h"

class AndroidAPIUtility : public APIUtility {
public:
    std::string SendCommand(APICommand command, const std::vector<QBody>& arrayObject) override;

protected:
    std::string TypeName() const override;
};
