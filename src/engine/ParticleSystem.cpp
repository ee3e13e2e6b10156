/*
 * Leaves a node tree's emitters empty and idle.
 */
#include "ParticleSystem.h"

#include "Node.h"

namespace engine {

void ClearAndStopParticles(Node& root)
{
    for (ParticleSystem* particles : root.GetComponentsInChildren<ParticleSystem>(true)) {
        // Stop alone would keep the particle count.
        particles->Clear();
        particles->Stop();
    }
}

} // namespace engine
