#pragma once
// Makes a screen image pulse while it is shown: from 20 x 20 it grows and fades for 0.6 s of
// steps (one every second frame), holds for 0.6 s, then jumps back and starts again.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"

namespace app {

class ScaleAnim : public engine::Component {
public:
    engine::ui::Image* image() const { return m_Image.Get(); }

protected:
    void OnEnable() override;

private:
    engine::Routine Pulse();
    engine::Handle<engine::ui::Image> m_Image;
    engine::RoutineHandle m_Routine;
};

} // namespace app
