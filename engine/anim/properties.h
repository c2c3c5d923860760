#pragma once
// Animatable properties by (component key, property name). Clips and tweens write through this
// table, so modules the animation code does not know (UI graphics, sprites, opacity groups)
// make their values animatable by registering a getter and a setter.
//
// Built in, under the key "Transform": position.x/y/z (the anchored position on UI rects, z
// stays the local z), scale.x/y/z, rotation.x/y/z (local Euler degrees), sizeDelta.x/y,
// anchorMin.x/y, anchorMax.x/y, pivot.x/y, offsetMin.x/y, offsetMax.x/y and active
// (node active when the value is at least 0.5). The property "enabled" works on any component
// whose typeName() equals the key, unless a binding for it is registered.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/util/math.h"

namespace eng::anim {

inline constexpr const char* kTransform = "Transform";

struct FloatBinding {
    // Both return empty/false when the node lacks the component.
    std::function<std::optional<float>(Node&)> get;
    std::function<bool(Node&, float)> set;
};

// Whole-colour access for colour tweens (graphics and sprite renderers).
struct ColorBinding {
    std::function<bool(const Component*)> accepts;
    std::function<Color(const Component&)> get;
    std::function<void(Component&, Color)> set;
};

// Stepped string values such as a sprite name.
struct StringBinding {
    std::function<bool(Node&, const std::string&)> set;
};

class Properties {
public:
    // Registering again under the same key and name replaces the binding.
    static void addFloat(std::string component, std::string property, FloatBinding binding);
    static void addColor(std::string component, ColorBinding binding);
    static void addString(std::string component, std::string property, StringBinding binding);

    static const FloatBinding* findFloat(std::string_view component, std::string_view property);
    static const ColorBinding* findColor(std::string_view component);
    // The first colour binding that accepts this component.
    static const ColorBinding* colorFor(const Component* c);
    static const StringBinding* findString(std::string_view component, std::string_view property);

    // Typed helpers: T is found on the node with getComponent<T>(), so subclasses match too.
    template <class T>
    static void bindFloat(std::string component, std::string property, float (*get)(const T&), void (*set)(T&, float)) {
        addFloat(std::move(component), std::move(property),
                 FloatBinding{[get](Node& n) -> std::optional<float> {
                                  if (T* t = n.getComponent<T>()) return get(*t);
                                  return std::nullopt;
                              },
                              [set](Node& n, float v) {
                                  T* t = n.getComponent<T>();
                                  if (t) set(*t, v);
                                  return t != nullptr;
                              }});
    }
    template <class T>
    static void bindColor(std::string component, Color (*get)(const T&), void (*set)(T&, Color)) {
        addColor(std::move(component),
                 ColorBinding{[](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
                              [get](const Component& c) { return get(static_cast<const T&>(c)); },
                              [set](Component& c, Color v) { set(static_cast<T&>(c), v); }});
    }
    // Colour channels r, g, b, a as floats plus the whole-colour binding, in one call.
    template <class T>
    static void bindColorChannels(const std::string& component, Color (*get)(const T&), void (*set)(T&, Color));
};

// Writes or reads one property on a node. A missing binding or component logs a warning
// once per (key, property) and is otherwise ignored.
bool setProperty(Node& node, std::string_view component, std::string_view property, float value);
std::optional<float> getProperty(Node& node, std::string_view component, std::string_view property);
bool setStringProperty(Node& node, std::string_view component, std::string_view property, const std::string& value);

// Registers the UI graphic's colour channels (key "Graphic": color.r, color.g, color.b,
// color.a) when the UI module provides them. Safe to call more than once.
void registerUiBindings();

// ---- template definitions ----

template <class T>
void Properties::bindColorChannels(const std::string& component, Color (*get)(const T&), void (*set)(T&, Color)) {
    bindColor<T>(component, get, set);
    static constexpr const char* names[4] = {"color.r", "color.g", "color.b", "color.a"};
    for (int ch = 0; ch < 4; ++ch) {
        addFloat(component, names[ch],
                 FloatBinding{[get, ch](Node& n) -> std::optional<float> {
                                  T* t = n.getComponent<T>();
                                  if (!t) return std::nullopt;
                                  Color c = get(*t);
                                  return ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a;
                              },
                              [get, set, ch](Node& n, float v) {
                                  T* t = n.getComponent<T>();
                                  if (!t) return false;
                                  Color c = get(*t);
                                  (ch == 0 ? c.r : ch == 1 ? c.g : ch == 2 ? c.b : c.a) = v;
                                  set(*t, c);
                                  return true;
                              }});
    }
}

} // namespace eng::anim
