#pragma once
// Small shared tests and operations of the framework.

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TypeName.h"
#include "engine/World.h"

#include <memory>
#include <string>
#include <string_view>

class ClassExtention {
public:
    // False for a value; for none logs "<namespace.Class> is null!" (and " msg") and returns true.
    template <class T, class P>
    static bool IsNull(const P& selfObj, std::string_view msg = {})
    {
        if (selfObj != nullptr)
            return false;
        std::string text = engine::FullTypeName<T>() + " is null!";
        if (!msg.empty()) {
            text += ' ';
            text += msg;
        }
        engine::LogError(text);
        return true;
    }
    template <class T>
    static bool IsNull(std::nullptr_t, std::string_view msg = {})
    {
        return IsNull<T>(static_cast<const T*>(nullptr), msg);
    }
};

class StringExtention {
public:
    static bool IsNullOrEmpty(const std::string* str) { return !str || str->empty(); }
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
};

class ObjectExtension {
public:
    // Destroys a node or component at the end of the frame.
    static void DestroySelf(engine::Node* node)
    {
        if (node)
            node->GetWorld().Destroy(node);
    }
    static void DestroySelf(engine::Component* component)
    {
        if (component && component->GetNode())
            component->GetWorld().Destroy(component);
    }
};
