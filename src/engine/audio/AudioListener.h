#pragma once
// The ear of the scene: one per run, on the audio manager's node. The output device mixes for it.

#include "engine/Component.h"

namespace engine {

class AudioListener : public Component {};

} // namespace engine
