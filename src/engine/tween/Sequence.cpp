#include "Sequence.h"

#include "TweenCore.h"

namespace engine {

Sequence& Sequence::Append(const Tween&) { return *this; }
Sequence& Sequence::Join(const Tween&) { return *this; }
Sequence& Sequence::Insert(float, const Tween&) { return *this; }
Sequence& Sequence::AppendInterval(float) { return *this; }
Sequence& Sequence::AppendCallback(std::function<void()>) { return *this; }
Sequence& Sequence::InsertCallback(float, std::function<void()>) { return *this; }

} // namespace engine
