#include "ParticleScaler.h"

#include "engine/Node.h"

void ParticleScaler::Awake()
{
    mParticleSystem = GetNode()->GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = mParticleSystem.Get()) {
        mSrcStartSize = ps->startSize;
        mSrcStartSpeed = ps->startSpeed;
        mSrcStartRotation = ps->startRotation;
    }
    ScaleParticleSystem(mCurScale);
}

void ParticleScaler::Update()
{
    if (mCurScale != mPreviousScale) {
        ScaleParticleSystem(mCurScale);
        mPreviousScale = mCurScale;
    }
}

void ParticleScaler::ScaleParticleSystem(float scale)
{
    engine::ParticleSystem* ps = mParticleSystem.Get();
    if (!ps)
        return;
    ps->startSize = mSrcStartSize * scale;
    ps->startSpeed = mSrcStartSpeed * scale;
    ps->startRotation = mSrcStartRotation * scale;
}
