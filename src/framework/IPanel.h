#pragma once
// What the UI manager drives on a panel. Implementers are components, so the manager holds them by
// handle.

#include "IUIData.h"
#include "UIPanelInfo.h"

#include <memory>

namespace engine {
class Node;
}

class IPanel {
public:
    virtual ~IPanel() = default;
    virtual engine::Node* Transform() = 0;
    virtual const std::shared_ptr<UIPanelInfo>& PanelInfo() const = 0;
    virtual void SetPanelInfo(std::shared_ptr<UIPanelInfo> info) = 0;
    virtual void Init(std::shared_ptr<IUIData> uiData) = 0;
    virtual void Open(std::shared_ptr<IUIData> uiData) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Close(bool destroy) = 0;
};
