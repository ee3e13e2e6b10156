#pragma once
// Scales the particle system on its node: start size, speed and rotation follow mCurScale.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

class ParticleScaler : public engine::Component {
public:
    float mCurScale = 1.0f;
    float mPreviousScale = 1.0f;

    void ScaleParticleSystem(float scale);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::ParticleSystem> mParticleSystem;
    float mSrcStartSize = 0.0f;
    float mSrcStartSpeed = 0.0f;
    float mSrcStartRotation = 0.0f;
};
