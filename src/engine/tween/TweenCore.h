#pragma once
// Internal: the state of one tween or sequence, owned by the service (or by its sequence).

#include "Ease.h"
#include "TweenTypes.h"

#include "engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TweenService;

namespace detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;
};

} // namespace detail
} // namespace engine
