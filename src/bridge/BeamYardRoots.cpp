/*
 * Looks up the five group roots in a fixed order after clearing all handles, so a failure leaves
 * the earlier ones set and the rest empty; a null model fails at the first name.
 */
#include "BeamYardRoots.h"

#include "engine/Log.h"

#include <string>

bool BeamYardRoots::Find(engine::Node* model)
{
    *this = BeamYardRoots {};
    for (auto [name, root] : { std::pair { STEEL_BINDING, &steelBinding }, std::pair { NORMAL, &normal },
             std::pair { SPRAY, &spray }, std::pair { STORE_25, &store25 }, std::pair { STORE_30, &store30 } }) {
        engine::Node* found = model ? model->FindChild(name) : nullptr;
        if (!found) {
            engine::LogError(std::string("Can not find ") + name + " node!");
            return false;
        }
        *root = found;
    }
    return true;
}
