#include "engine/tween/Ease.h"
#include "engine/tween/TweenService.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Ease, LinearIsIdentity) { EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f); }

TEST(Tween, GetterSetterTweenCompilesForLambdas)
{
    World world;
    float v = 0.0f;
    Tween t = TweenService::Of(world).To(nullptr, [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f);
    t.SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}
