/*
 * Walks a slash-separated path one segment at a time, the first among the world's root nodes and
 * each later one among the children of the node just reached; without build a missing segment ends
 * the walk with null.
 */
#include "Singleton.h"

engine::Node* NodalSingletonCreator::FindNode(std::string_view path, bool build, bool dontDestroy)
{
    if (path.empty())
        return nullptr;
    engine::World& world = engine::CurrentWorld();
    engine::Node* node = nullptr;
    bool first = true;
    while (true) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        engine::Node* next = first ? world.FindRoot(segment) : node->FindChild(segment);
        if (!next) {
            if (!build)
                return nullptr;
            next = world.CreateNode(std::string(segment), first ? nullptr : node);
            // A root that already existed is not marked.
            if (first && dontDestroy)
                next->MarkDontDestroyOnLoad();
        }
        node = next;
        first = false;
        if (slash == std::string_view::npos)
            return node;
        path.remove_prefix(slash + 1);
    }
}
