#pragma once
// CollisionTrigger hands its object's 2D contact events to whoever subscribed, so an object
// without code of its own can report what touches it.
//
// Order and rules:
//   - the physics step raises the events (engine/physics/collider.h tells when and in which
//     order); each is passed on at once to its callback: trigger enter and exit with the other
//     collider, collision enter and exit with the contact as the receiving object sees it;
//   - a callback nobody set is skipped;
//   - the collider and the contact are only valid during the call: keep a weak handle to keep
//     hold of the other object.
#include <functional>

#include "engine/core/node.h"
#include "engine/physics/collider.h"

namespace collision_trigger_detail {
// Takes the engine's handler calls, whose names the subscriber callbacks below reuse.
class ContactRelay : public eng::Component, public eng::phys::TriggerHandler2D, public eng::phys::CollisionHandler2D {
protected:
    virtual void relayTriggerEnter(eng::phys::Collider2D& other) = 0;
    virtual void relayTriggerExit(eng::phys::Collider2D& other) = 0;
    virtual void relayCollisionEnter(const eng::phys::Contact2D& contact) = 0;
    virtual void relayCollisionExit(const eng::phys::Contact2D& contact) = 0;

private:
    void onTriggerEnter(eng::phys::Collider2D& other) final { relayTriggerEnter(other); }
    void onTriggerExit(eng::phys::Collider2D& other) final { relayTriggerExit(other); }
    void onCollisionEnter(const eng::phys::Contact2D& contact) final { relayCollisionEnter(contact); }
    void onCollisionExit(const eng::phys::Contact2D& contact) final { relayCollisionExit(contact); }
};
} // namespace collision_trigger_detail

class CollisionTrigger : public collision_trigger_detail::ContactRelay {
    ENG_COMPONENT(CollisionTrigger, "CollisionTrigger")
public:
    std::function<void(eng::phys::Collider2D& other)> onTriggerEnter;
    std::function<void(eng::phys::Collider2D& other)> onTriggerExit;
    std::function<void(const eng::phys::Contact2D& collision)> onCollisionEnter;
    std::function<void(const eng::phys::Contact2D& collision)> onCollisionExit;

private:
    void relayTriggerEnter(eng::phys::Collider2D& other) override {
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void relayTriggerExit(eng::phys::Collider2D& other) override {
        if (onTriggerExit) onTriggerExit(other);
    }
    void relayCollisionEnter(const eng::phys::Contact2D& contact) override {
        if (onCollisionEnter) onCollisionEnter(contact);
    }
    void relayCollisionExit(const eng::phys::Contact2D& contact) override {
        if (onCollisionExit) onCollisionExit(contact);
    }
};
