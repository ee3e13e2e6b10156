#pragma once
// A UI graphic that draws nothing but still takes pointer ray casts (an invisible hit area).

#include "engine/ui/Graphic.h"

class Empty4Raycast : public engine::ui::Graphic {
protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override { vh.Clear(); }
};
