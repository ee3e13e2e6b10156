/*
 * Converts between a pair of nodes and the slash-separated path that leads from one to the other.
 */
#include "NodeRef.h"

#include <vector>

namespace engine::ui {

Node* ResolveRelativePath(Node* from, std::string_view path)
{
    Node* node = from;
    size_t start = 0;
    // The <= lets an empty path make one pass with an empty step, which stays on the start node. A
    // step that finds no node ends the loop with null.
    while (node && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view step = path.substr(start, end - start);
        if (step == "..")
            node = node->GetParent();
        else if (!step.empty() && step != ".")
            node = node->FindChild(step);
        start = end + 1;
    }
    return node;
}

std::string RelativePath(const Node* from, const Node* to)
{
    if (!from || !to || from == to)
        return {};
    std::vector<const Node*> up;
    for (const Node* n = to; n; n = n->GetParent())
        up.push_back(n);
    std::string out;
    // Climbs from the start until it meets an ancestor of the target, then descends: from
    // Panel/Handle to Panel/Area/Fill gives "../Area/Fill".
    for (const Node* a = from; a; a = a->GetParent()) {
        for (size_t i = 0; i < up.size(); ++i)
            if (up[i] == a) {
                for (size_t k = i; k-- > 0;) {
                    if (!out.empty())
                        out += '/';
                    out += up[k]->GetName();
                }
                return out;
            }
        if (!out.empty())
            out += '/';
        out += "..";
    }
    return {}; // not in one tree
}

} // namespace engine::ui
