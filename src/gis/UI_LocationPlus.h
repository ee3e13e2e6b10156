#pragma once
// The GIS project panel as the GIS view opens it: the project panel with room for the temporary
// buildings' entries, which nothing fills, so its closing only forgets them.

#include "GisConfig.h"
#include "UI_Location.h"

#include <string>
#include <vector>

class UI_LocationPlus : public UI_Location {
public:
    static inline const std::string NAME = "UI_LocationPlus";

    // The project panel's close, then the temporary-building objects go.
    void OnClose() override;

protected:
    std::vector<engine::Handle<engine::Node>> m_InfoTempBuildObj;
    bool m_bShowTempBuild = false;
    std::vector<TempBuildingData> m_ArrayData;
};
