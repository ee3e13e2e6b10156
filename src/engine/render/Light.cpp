/*
 * Registers the light with its world's renderer while enabled and unregisters it when disabled.
 */
#include "Light.h"

#include "Renderer.h"

#include "engine/World.h"

namespace engine {

void Light::OnEnable()
{
    GetWorld().Service<Renderer>().RegisterLight(this);
}
void Light::OnDisable()
{
    GetWorld().Service<Renderer>().UnregisterLight(this);
}

} // namespace engine
