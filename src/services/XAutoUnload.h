#pragma once
// On every copy of a prepared model handed to a caller: remembers the package the copy came from
// and gives the load's package reference back when the copy is destroyed. A copy of such a node
// gets an uninitialised one that releases nothing.

#include "engine/Component.h"

#include <string>

namespace Trellis::Runtime {

class XAutoUnload : public engine::Component {
public:
    ~XAutoUnload() override;
    const std::string& AssetName() const { return m_AssetName; }
    bool IsInitialized() const { return m_bInit; }
    void Initialize(const std::string& assetName);

protected:
    void OnDestroy() override;

private:
    void Release();

    std::string m_AssetName;
    bool m_bInit = false;
    bool m_Released = false;
};

} // namespace Trellis::Runtime
