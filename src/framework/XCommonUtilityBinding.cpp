// Binding of component fields to child nodes by name, and the control matchers.

#include "XCommonUtility.h"

#include "UIFieldTable.h"
#include "UIPanel.h"

#include "engine/Node.h"
#include "engine/ui/Selectable.h"

#include <typeindex>

namespace {

// typeid on the reference gives the object's dynamic class, so a component held through a base is
// looked up as what it really is. Callers must expect null for a class that is not registered.
const engine::ClassInfo* ClassOf(const engine::Object& object)
{
    return engine::ClassRegistry::Instance().Find(std::type_index(typeid(object)));
}

} // namespace

const engine::ClassInfo* XCommonUtility::FindType(const std::string& typeName)
{
    const engine::ClassInfo* type = engine::ClassRegistry::Instance().Find(typeName);
    if (!type)
        engine::LogError("Type is not found! " + typeName);
    return type;
}

engine::Component* XCommonUtility::GetOrAddComponent(engine::Node& obj, const engine::ClassInfo& type)
{
    // A component of a derived class also satisfies the request through IsA. Destroyed components
    // and those of unregistered classes are passed over.
    for (const auto& c : obj.Components())
        if (!c->IsDestroyed())
            if (const engine::ClassInfo* info = ClassOf(*c); info && info->IsA(type))
                return c.get();
    const engine::ClassInfo* componentBase = engine::ClassRegistry::Instance().Find<engine::Component>();
    std::shared_ptr<engine::Component> made;
    // Creation needs a factory, a registered Component base and a class that derives from it;
    // otherwise made stays empty and the error below is logged.
    if (type.create && componentBase && type.IsA(*componentBase))
        made = std::dynamic_pointer_cast<engine::Component>(type.create());
    if (!made) {
        engine::LogError(Log::Format("Type {0} is not found!", type.name));
        return nullptr;
    }
    return obj.AttachComponent(std::move(made));
}

void XCommonUtility::BindFields(engine::Component& component, engine::Node& obj)
{
    const engine::ClassInfo* info = ClassOf(component);
    if (!info)
        return;
    // The subtree is walked once and its live nodes kept in walk order, so the fields search the
    // same list and the first of several equal names wins.
    std::vector<engine::Node*> nodes;
    obj.Walk([&](engine::Node& node) {
        if (!node.IsDestroyed())
            nodes.push_back(&node);
    });
    for (const engine::FieldInfo* field : info->AllFields()) {
        if (!field->assign)
            continue;
        engine::Node* target = nullptr;
        // A path excludes the name search: if Find returns nothing, the field is reported missing
        // even when a node bears its name.
        if (!field->path.empty()) {
            target = obj.Find(field->path);
        } else {
            for (engine::Node* node : nodes)
                if (node->GetName() == field->name) {
                    target = node;
                    break;
                }
        }
        if (!target) {
            engine::LogError("Can not find component node : " + field->name, obj.GetName());
            continue;
        }
        field->assign(component, target);
    }
}

engine::Component* XCommonUtility::ApplyMatcherAttribute(
    engine::Node* obj, const std::string& typeName, const std::vector<std::string>* arrayMatchers)
{
    const engine::ClassInfo* type = engine::ClassRegistry::Instance().Find(typeName);
    if (!type) {
        engine::LogError("Type is not found! " + typeName);
        return nullptr;
    }
    return ApplyMatcherAttribute(obj, type, arrayMatchers);
}

engine::Component* XCommonUtility::ApplyMatcherAttribute(
    engine::Node* obj, const engine::ClassInfo* type, const std::vector<std::string>* arrayMatchers)
{
    if (!obj) {
        engine::LogError("Target object is null!");
        return nullptr;
    }
    if (!type) {
        engine::LogError("Target type is null!");
        return nullptr;
    }
    engine::Component* component = GetOrAddComponent(*obj, *type);
    // The component has been found or added by now, so a null list still returns it, with no
    // control switched.
    if (!component || !arrayMatchers)
        return component;
    // Taken from the component, not from type, since the one found may be of a derived class with
    // more matcher fields.
    const engine::ClassInfo* info = ClassOf(*component);
    if (!info)
        return component;
    for (const engine::FieldInfo* field : info->AllFields()) {
        if (field->matcher.empty() || !field->read)
            continue;
        ComponentMatcherAttribute attribute(
            field->matcher, field->matcherEnabled, static_cast<MatcherApplyType>(field->matcherType));
        bool matched = false;
        // The first accepted entry ends the search: if the first of three fits, the other two are
        // not tried. Only the fact of a match is kept, not the entry.
        for (const std::string& entry : *arrayMatchers)
            if (attribute.Apply(entry)) {
                matched = true;
                break;
            }
        // Only selectable controls (buttons, toggles, sliders, ...) are switched.
        auto* control = matched ? dynamic_cast<engine::ui::Selectable*>(field->read(*component)) : nullptr;
        // Null covers three cases: no entry matched, read gave null, or the object is not a
        // Selectable.
        if (!control)
            continue;
        // Interactive touches only the control's interactable state; any other type activates or
        // deactivates its whole node.
        if (attribute.Type() == MatcherApplyType::Interactive)
            control->SetInteractable(attribute.Enabled());
        else
            control->GetNode()->SetActive(attribute.Enabled());
    }
    return component;
}

IPanel* XCommonUtilityExtends::BindComponentAutomatically(engine::Node* obj, const std::string& typeName)
{
    const engine::ClassInfo* type = XCommonUtility::FindType(typeName);
    if (!type)
        return nullptr;
    return BindComponentAutomatically(obj, type);
}

IPanel* XCommonUtilityExtends::BindComponentAutomatically(engine::Node* obj, const engine::ClassInfo* type)
{
    if (!obj) {
        engine::LogError("Target object is null!");
        return nullptr;
    }
    if (!type) {
        engine::LogError("Target type is null!");
        return nullptr;
    }
    auto* panel = obj->GetComponent<UIPanel>();
    if (!panel) {
        const engine::ClassInfo* panelBase = engine::ClassRegistry::Instance().Find<UIPanel>();
        // Checked before anything is attached: GetOrAddComponent accepts any Component class, and
        // a non-panel would already be on the node when the cast below failed.
        if (!panelBase || !type->IsA(*panelBase) || !type->create) {
            engine::LogError(Log::Format("Type {0} is not found!", type->name));
            return nullptr;
        }
        panel = dynamic_cast<UIPanel*>(XCommonUtility::GetOrAddComponent(*obj, *type));
        if (!panel)
            return nullptr;
    }
    // Runs for a reused panel too, and goes by that panel's own class rather than by type.
    XCommonUtility::BindFields(*panel, *obj);
    return panel;
}
