#pragma once
// Compile-time class names: "ns.Class" (namespace, a point, the class name) or the simple name.

#include <string>
#include <string_view>

namespace engine {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName()
{
    std::string_view f = __PRETTY_FUNCTION__;
    // "... [with T = ns::Class; std::string_view = ...]"
    size_t start = f.find("T = ") + 4;
    size_t end = f.find_first_of(";]", start);
    std::string_view name = f.substr(start, end - start);
    if (name.substr(0, 6) == "class ")
        name.remove_prefix(6);
    if (name.substr(0, 7) == "struct ")
        name.remove_prefix(7);
    return name;
}
} // namespace detail

// Full name with "::" written as ".", as log texts show class names.
template <class T>
std::string FullTypeName()
{
    std::string name(detail::RawTypeName<T>());
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The class name without namespace or template arguments' namespaces before it.
template <class T>
std::string SimpleTypeName()
{
    std::string_view name = detail::RawTypeName<T>();
    size_t angle = name.find('<');
    std::string_view head = name.substr(0, angle);
    size_t colon = head.rfind("::");
    if (colon != std::string_view::npos)
        name.remove_prefix(colon + 2);
    return std::string(name);
}

} // namespace engine
