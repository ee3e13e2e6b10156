#pragma once
// A request to show a confirmation dialog on the host (body of event 18000).

#include "framework/QBody.h"

#include <functional>
#include <string>

class AlertDiaglogCmd : public QRecord {
public:
    std::string DialogTitle;
    std::string DialogContent;
    std::string DialogConfirmTxt;
    std::string DialogCancelTxe;
    // Takes the host's result; may be none.
    std::function<void(int)> DialogCallback;
};
