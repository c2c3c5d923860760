/*
 * Maps pairs of component key and property name to functions that read or write a value on a node,
 * which lets clips address properties by text. The bindings live in one registry for the whole
 * process, created on first use with the transform entries already in it; other components add
 * theirs through Properties. setProperty, getProperty and setStringProperty look a binding up by
 * name and run it. A failed write returns false and is logged once per engine and property, so a
 * clip that samples every frame doesn't flood the log.
 */
#include "engine/anim/properties.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/anim/system.h"
#include "engine/util/log.h"

namespace eng::anim {

namespace {

using Key = std::pair<std::string, std::string>;

struct Registry {
    std::map<Key, FloatBinding, std::less<>> floats;
    std::vector<std::pair<std::string, ColorBinding>> colors;
    std::map<Key, StringBinding, std::less<>> strings;
};

void addTransformBindings(Registry& r);

// Built on first use, so code that registers bindings during static initialization finds it ready.
// It is never deleted and so also outlasts static destruction. The transform entries go straight
// into the new object, because addFloat would call registry again while its static is still being
// initialized.
Registry& registry() {
    static Registry* r = [] {
        auto* reg = new Registry;
        addTransformBindings(*reg);
        return reg;
    }();
    return *r;
}

// A Vector2 field of the rectangle, one axis.
template <Vector2 (Node::*Get)() const, void (Node::*Set)(Vector2)>
FloatBinding rectAxis(int axis) {
    // The getter and setter are template arguments, so the lambdas capture only the axis. Writing
    // reads the whole vector first, which keeps the other axis as it was.
    return FloatBinding{[axis](Node& n) -> std::optional<float> {
                            Vector2 v = (n.*Get)();
                            return axis == 0 ? v.x : v.y;
                        },
                        [axis](Node& n, float value) {
                            Vector2 v = (n.*Get)();
                            (axis == 0 ? v.x : v.y) = value;
                            (n.*Set)(v);
                            return true;
                        }};
}

float& axisOf(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Each loop adds one binding per axis, with the index captured by value because the lambdas
// outlive the loop. The setters read the current vector, change one component and write it back,
// so a clip that animates only x leaves y and z alone.
void addTransformBindings(Registry& r) {
    const char* axes[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        const std::string ax = axes[a];
        r.floats[{kTransform, "position." + ax}] = FloatBinding{
            [a](Node& n) -> std::optional<float> {
                // On a UI rectangle, x and y mean the anchored position, while z still goes to the
                // local position. The setter splits the axes in the same way, so a value read here
                // can be written back unchanged.
                if (n.isUIRect() && a < 2) return a == 0 ? n.anchoredPosition().x : n.anchoredPosition().y;
                Vector3 p = n.localPosition();
                return axisOf(p, a);
            },
            [a](Node& n, float v) {
                if (n.isUIRect() && a < 2) {
                    Vector2 p = n.anchoredPosition();
                    (a == 0 ? p.x : p.y) = v;
                    n.setAnchoredPosition(p);
                } else {
                    Vector3 p = n.localPosition();
                    axisOf(p, a) = v;
                    n.setLocalPosition(p);
                }
                return true;
            }};
        r.floats[{kTransform, "scale." + ax}] = FloatBinding{
            [a](Node& n) -> std::optional<float> {
                Vector3 s = n.localScale();
                return axisOf(s, a);
            },
            [a](Node& n, float v) {
                Vector3 s = n.localScale();
                axisOf(s, a) = v;
                n.setLocalScale(s);
                return true;
            }};
        r.floats[{kTransform, "rotation." + ax}] = FloatBinding{
            [a](Node& n) -> std::optional<float> {
                Vector3 e = n.localEulerAngles();
                return axisOf(e, a);
            },
            [a](Node& n, float v) {
                // The angles are read back from the node on every write, so x, y and z tracks on
                // one node are applied one after the other, each on top of the last.
                Vector3 e = n.localEulerAngles();
                axisOf(e, a) = v;
                n.setLocalEulerAngles(e);
                return true;
            }};
    }
    // Rectangle fields have two axes, so z gets no entry here and a track naming it is reported as
    // unknown.
    for (int a = 0; a < 2; ++a) {
        const std::string ax = axes[a];
        r.floats[{kTransform, "sizeDelta." + ax}] = rectAxis<&Node::sizeDelta, &Node::setSizeDelta>(a);
        r.floats[{kTransform, "anchorMin." + ax}] = rectAxis<&Node::anchorMin, &Node::setAnchorMin>(a);
        r.floats[{kTransform, "anchorMax." + ax}] = rectAxis<&Node::anchorMax, &Node::setAnchorMax>(a);
        r.floats[{kTransform, "pivot." + ax}] = rectAxis<&Node::pivot, &Node::setPivot>(a);
        r.floats[{kTransform, "offsetMin." + ax}] = rectAxis<&Node::offsetMin, &Node::setOffsetMin>(a);
        r.floats[{kTransform, "offsetMax." + ax}] = rectAxis<&Node::offsetMax, &Node::setOffsetMax>(a);
    }
    r.floats[{kTransform, "active"}] = FloatBinding{
        [](Node& n) -> std::optional<float> { return n.activeSelf() ? 1.f : 0.f; },
        [](Node& n, float v) {
            // Curves deliver floats, so on and off are split at 0.5: a ramp from 0 to 1 switches
            // the node on halfway.
            n.setActive(v >= 0.5f);
            return true;
        }};
}

// Once per engine: a clip samples every frame, and one line says enough.
struct Warned {
    std::set<Key> keys;
};

// The reason is not part of the key, so only the first message for a component and property gets
// logged, even if a later failure has another cause.
void warnOnce(std::string_view component, std::string_view property, std::string_view what) {
    Key k{std::string(component), std::string(property)};
    if (!perEngine<Warned>().keys.insert(k).second) return;
    log::warning("Animation: " + std::string(what) + " " + k.first + "." + k.second);
}

// Returns the first match in component order. Skipping those about to be destroyed lets a
// replacement of the same type be found in the same frame.
Component* componentByTypeName(Node& n, std::string_view name) {
    for (Component* c : n.components())
        if (!c->isDestroyRequested() && name == c->typeName()) return c;
    return nullptr;
}

} // namespace

void Properties::addFloat(std::string component, std::string property, FloatBinding binding) {
    registry().floats[{std::move(component), std::move(property)}] = std::move(binding);
}

void Properties::addColor(std::string component, ColorBinding binding) {
    auto& list = registry().colors;
    for (auto& [k, b] : list)
        if (k == component) {
            // Replacing in place keeps the entry's rank, which matters because colorFor takes the
            // first binding that accepts.
            b = std::move(binding);
            return;
        }
    list.emplace_back(std::move(component), std::move(binding));
}

void Properties::addString(std::string component, std::string property, StringBinding binding) {
    registry().strings[{std::move(component), std::move(property)}] = std::move(binding);
}

const FloatBinding* Properties::findFloat(std::string_view component, std::string_view property) {
    auto& m = registry().floats;
    auto it = m.find(Key{std::string(component), std::string(property)});
    return it == m.end() ? nullptr : &it->second;
}

// The result points into a vector, so it holds only until addColor next appends an entry. The
// float and string lookups point into maps, whose entries stay put when others are added.
const ColorBinding* Properties::findColor(std::string_view component) {
    for (auto& [k, b] : registry().colors)
        if (k == component) return &b;
    return nullptr;
}

// Asks the bindings in registration order and returns the first that accepts the component, so a
// binding for a specific type has to be registered before a broader one.
const ColorBinding* Properties::colorFor(const Component* c) {
    if (!c) return nullptr;
    for (auto& [k, b] : registry().colors)
        if (b.accepts(c)) return &b;
    return nullptr;
}

const StringBinding* Properties::findString(std::string_view component, std::string_view property) {
    auto& m = registry().strings;
    auto it = m.find(Key{std::string(component), std::string(property)});
    return it == m.end() ? nullptr : &it->second;
}

// A registered binding takes precedence, and if its setter refuses the node, the call ends there
// without trying the fallback. Without a binding, "enabled" works for any component whose type
// name equals the given key, with the same 0.5 threshold as the active property.
bool setProperty(Node& node, std::string_view component, std::string_view property, float value) {
    if (const FloatBinding* b = Properties::findFloat(component, property)) {
        if (b->set(node, value)) return true;
        warnOnce(component, property, "no component for");
        return false;
    }
    if (property == "enabled") {
        if (Component* c = componentByTypeName(node, component)) {
            c->setEnabled(value >= 0.5f);
            return true;
        }
        warnOnce(component, property, "no component for");
        return false;
    }
    warnOnce(component, property, "unknown property");
    return false;
}

// Follows the same order as setProperty but logs nothing; an empty result covers both an unknown
// property and an absent component.
std::optional<float> getProperty(Node& node, std::string_view component, std::string_view property) {
    if (const FloatBinding* b = Properties::findFloat(component, property)) return b->get(node);
    if (property == "enabled")
        if (Component* c = componentByTypeName(node, component)) return c->enabled() ? 1.f : 0.f;
    return std::nullopt;
}

// Has no "enabled" fallback, so only registered string bindings can be written.
bool setStringProperty(Node& node, std::string_view component, std::string_view property, const std::string& value) {
    if (const StringBinding* b = Properties::findString(component, property)) {
        if (b->set(node, value)) return true;
        warnOnce(component, property, "no component for");
        return false;
    }
    warnOnce(component, property, "unknown property");
    return false;
}

} // namespace eng::anim
