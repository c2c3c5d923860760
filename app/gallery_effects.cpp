// The gallery's motion and effects page: world-space sprites seen by a camera of their own, shown
// only while the page is the current screen (the gallery's canvas paints over its camera's
// sprites, so its backdrop steps aside meanwhile).
#include <string>

#include "app/gallery.h"
#include "effects/collision_trigger.h"
#include "effects/follow_target.h"
#include "effects/line_mover.h"
#include "effects/multi_pooler.h"
#include "effects/orbit_and_spin.h"
#include "effects/path_mover.h"
#include "effects/projectile.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/screen_controller.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/ui_camera_extents.h"

namespace app {

namespace {

using eng::Color;
using eng::Node;
using eng::Vector3;

// A plain white sprite of w x h world units, tinted.
eng::SpriteRenderer* block(Node* parent, const std::string& name, Vector3 at, float w, float h, Color colour,
                           int order = 0) {
    // One white texture is made on the first call and shared by all the blocks; the tint comes
    // from each renderer's own colour.
    static eng::TexturePtr white = [] {
        auto t = std::make_shared<eng::Texture>(4, 4);
        t->fill(Color::white());
        return t;
    }();
    Node* n = eng::Node::create(name, parent);
    n->setPosition(at);
    auto* sr = n->addComponent<eng::SpriteRenderer>();
    // Four pixels at 4 pixels per unit make a sprite of 1 x 1 unit, so the local scale set below
    // is the size in world units: w = 2.4 and h = 1.6 give a block of 2.4 x 1.6.
    sr->sprite = eng::Sprite::create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    sr->color = colour;
    sr->sortingOrder = order;
    n->setLocalScale({w, h, 1});
    return sr;
}

// Canvas units of the 1080 x 1920 design area for a world point (100 pixels per unit).
eng::Vector2 onCanvas(float x, float y) { return {x * 100, y * 100}; }

// Takes the position in world units so a label can be placed beside a sprite: (-2.6, 2.8) becomes
// (-260, 280) on the canvas. The label is no raycast target, so it does not catch taps meant for
// what lies beneath it.
eng::ui::Text* caption(Node* screen, const std::string& name, const std::string& text, float x, float y) {
    eng::ui::Text* t = UiBuild::Label(screen, name, text, onCanvas(x, y), {520, 70}, Theme::kFontBody, Theme::kTextOnColour);
    t->raycastTarget = false;
    return t;
}

// Launches a pooled shot at a steady pace; shots that leave the screen go back to the pool.
class PoolFeeder : public eng::Component {
    ENG_COMPONENT(PoolFeeder, "Gallery.PoolFeeder")
public:
    eng::Ref<MultiPooler> pool;
    eng::Ref<Shooter> shooter;
    eng::Ref<eng::ui::Text> label;
    float gapTime = 0.6f;

    // The countdown starts at 0, so the first update fires at once. It is then set to gapTime, not
    // increased by it, so lost time is not made up: with frames of 0.25 s the count runs 0.6,
    // 0.35, 0.1, -0.15, and the next shot comes after 0.75 s. One update launches at most one
    // shot.
    void onUpdate() override {
        countdown_ -= eng::Time::delta();
        if (countdown_ > 0) return;
        countdown_ = gapTime;
        MultiPooler* p = pool.get();
        Shooter* s = shooter.get();
        if (!p || !s) return;
        // Looked at before GetPooledObject is called, because the node it returns does not tell
        // whether it was waiting in the pool or newly made.
        const bool reused = !p->arrayPooledObjects.empty() && !p->arrayPooledObjects[0].empty();
        Node* shot = p->GetPooledObject(0);
        auto* flight = shot ? shot->getComponent<Projectile>() : nullptr;
        if (!flight) return;
        ++(reused ? reused_ : made_);
        eng::Ref<MultiPooler> home(p);
        // Set before Shoot, so the way back to the pool is in place when the shot starts to fly.
        // The index 0 must be the one the shot was taken from, or it would return to another
        // template's list. A shot that outlives the pool finds an empty Ref and is not pushed.
        flight->onDestroy = [home](Projectile* gone) {
            if (MultiPooler* back = home.get()) back->Push(&gone->node(), 0);
        };
        s->Shoot(flight);
        if (eng::ui::Text* t = label.get()) t->setText("Pool: " + std::to_string(made_) + " made, " + std::to_string(reused_) + " reused");
    }

private:
    float countdown_ = 0;
    int made_ = 0;
    int reused_ = 0;
};

// A world-space sprite button: a tap (through its collider) plays the burst and counts it.
class BurstButton : public eng::Component, public eng::ui::PointerClickHandler {
    ENG_COMPONENT(BurstButton, "Gallery.BurstButton")
public:
    eng::Ref<eng::ParticleSystem> burst;
    eng::Ref<eng::ui::Text> label;

    // Counts taps, not finished bursts: the number goes up even while earlier particles are in the
    // air.
    void onPointerClick(eng::ui::PointerEventData&) override {
        if (eng::ParticleSystem* ps = burst.get()) ps->play();
        ++bursts_;
        if (eng::ui::Text* t = label.get()) t->setText("Bursts: " + std::to_string(bursts_));
    }

private:
    int bursts_ = 0;
};

// The four corners form a rectangle 3.4 wide and 2.6 high. The mover starts on the first one and
// receives the waypoints in the order of the array, so that order is its route, and the loop type
// takes it round again. The dots have sorting order 1 and the mover 2, which draws it over them.
void buildPath(Node* world, Node* screen) {
    const Vector3 corners[] = {{-4.3f, 3.6f, 0}, {-0.9f, 3.6f, 0}, {-0.9f, 6.2f, 0}, {-4.3f, 6.2f, 0}};
    auto* mover = block(world, "PathMover", corners[0], 0.7f, 0.7f, Theme::kPositive, 2)->node().addComponent<MoveOnPath>();
    for (const Vector3& c : corners) {
        Node* dot = &block(world, "Waypoint", c, 0.22f, 0.22f, Color{1, 1, 1, 0.6f}, 1)->node();
        mover->paths.push_back(eng::Ref<Node>(dot));
    }
    mover->loopType = MoveOnPath::LoopType::loop;
    mover->speed = 2.2f;
    mover->easeType = eng::Ease::InOutSine;
    caption(screen, "PathCaption", "Path", -2.6f, 2.8f);
}

// The orbiter starts at x = 4.0, which is the centre's 2.7 plus the radius of 1.3, so it is
// already on its circle. A new radius calls for a new start position, or the first step would
// jump. CRotate turns the block itself while MoveOnCircle carries it round.
void buildOrbit(Node* world, Node* screen) {
    Node* centre = &block(world, "OrbitCentre", {2.7f, 4.9f, 0}, 0.3f, 0.3f, Color{1, 1, 1, 0.8f}, 1)->node();
    Node* orbiter = &block(world, "Orbiter", {4.0f, 4.9f, 0}, 0.6f, 0.6f, Theme::kSecondary, 2)->node();
    auto* orbit = orbiter->addComponent<MoveOnCircle>();
    orbit->center = eng::Ref<Node>(centre);
    orbit->radius = 1.3f;
    orbit->speed = 1.6f;
    orbiter->addComponent<CRotate>()->speed = 120;
    caption(screen, "OrbitCaption", "Circle", 2.7f, 2.8f);
}

// A zone reporting what enters it, crossed by a body that follows a swinging lead.
void buildTrigger(Node* world, Node* screen) {
    // The zone reaches from x = -1.2 to 1.2 and from y = -0.2 to 1.4. The line from -4.2 to 4.2 at
    // y = 0.6 runs through its middle, so the swinger enters and leaves on each pass.
    eng::SpriteRenderer* zone = block(world, "TriggerZone", {0, 0.6f, 0}, 2.4f, 1.6f, Color{1, 1, 1, 0.25f}, 0);
    zone->node().addComponent<eng::phys::BoxCollider2D>()->isTrigger = true;
    auto* trigger = zone->node().addComponent<CollisionTrigger>();

    Node* a = eng::Node::create("LineEndA", world);
    a->setPosition({-4.2f, 0.6f, 0});
    Node* b = eng::Node::create("LineEndB", world);
    b->setPosition({4.2f, 0.6f, 0});
    // The lead has no sprite: it carries the line motion, and the visible swinger follows it with
    // a physics body. Starting both at point A keeps the swinger from having to catch up, and puts
    // it outside the zone, as the first label text says.
    Node* lead = eng::Node::create("SwingLead", world);
    lead->setPosition(a->position());
    auto* line = lead->addComponent<MoveOnLine>();
    line->pointA = eng::Ref<Node>(a);
    line->pointB = eng::Ref<Node>(b);
    line->speed = 2.5f;
    line->easetype = eng::Ease::InOutSine;

    eng::SpriteRenderer* swinger = block(world, "Swinger", a->position(), 0.6f, 0.6f, Theme::kPrimary, 2);
    swinger->node().addComponent<eng::phys::CircleCollider2D>()->radius = 0.5f;
    swinger->node().addComponent<eng::phys::Body2D>();
    swinger->node().addComponent<Rb2DFollowTarget>()->target = eng::Ref<Node>(lead);

    eng::ui::Text* label = caption(screen, "TriggerState", "Outside the zone", 0, -0.7f);
    eng::Ref<eng::ui::Text> text(label);
    eng::Ref<eng::SpriteRenderer> look(zone);
    // Held by shared_ptr because the handler runs long after this function has returned; copies of
    // the handler also share the one count.
    auto entries = std::make_shared<int>(0);
    trigger->onTriggerEnter = [text, look, entries](eng::phys::Collider2D&) {
        ++*entries;
        if (text) text->setText("Inside the zone (" + std::to_string(*entries) + ")");
        if (look) look->color.a = 0.7f;
    };
    // Restores the alpha of 0.25 that the zone was created with, so the two numbers have to change
    // together.
    trigger->onTriggerExit = [text, look](eng::phys::Collider2D&) {
        if (text) text->setText("Outside the zone");
        if (look) look->color.a = 0.25f;
    };
}

void buildPool(Node* world, Node* screen) {
    Node* gun = &block(world, "Launcher", {-4.6f, -2.6f, 0}, 0.5f, 0.9f, Color{0.85f, 0.87f, 0.92f, 1}, 1)->node();
    auto* shooter = gun->addComponent<Shooter>();
    shooter->parentRegion = eng::Ref<Node>(world);
    shooter->defaultSpeed = 3;
    shooter->direction = {1, 0, 0};
    shooter->autoMoveProjectile = true;
    auto* pool = gun->addComponent<MultiPooler>();
    // The first and only template, so it has index 0, the number PoolFeeder uses to take shots and
    // to give them back. It must add a Projectile, as the feeder does not launch a node without
    // one.
    pool->templates.push_back(eng::Template("PooledShot", [](Node& root) {
        eng::TexturePtr dot = eng::defaultParticleTexture();
        auto* sr = root.addComponent<eng::SpriteRenderer>();
        // 0.4 units across at scale 1, the scale Shooter.Shoot gives its shots.
        const float side = float(dot->width());
        // Dividing the width by 0.4 gives the pixels per unit: a texture 32 pixels wide yields 80,
        // and 32 / 80 = 0.4 units. The size therefore does not depend on the texture's resolution.
        sr->sprite = eng::Sprite::create(dot, {0, 0, side, float(dot->height())}, {0.5f, 0.5f}, side / 0.4f);
        sr->color = Color{1, 0.85f, 0.3f, 1};
        sr->sortingOrder = 2;
        root.addComponent<Projectile>();
    }));
    auto* feeder = gun->addComponent<PoolFeeder>();
    feeder->pool = eng::Ref<MultiPooler>(pool);
    feeder->shooter = eng::Ref<Shooter>(shooter);
    feeder->label = eng::Ref<eng::ui::Text>(caption(screen, "PoolState", "Pool: 0 made, 0 reused", 0, -3.6f));
}

// The block needs its collider to receive taps. The emitter sits at y = -5.2, a little above the
// block's top edge at -5.75, so the particles start clear of it.
void buildBurst(Node* world, Node* screen) {
    eng::SpriteRenderer* button = block(world, "BurstButton", {0, -6.3f, 0}, 2.8f, 1.1f, Theme::kSecondary, 1);
    button->node().addComponent<eng::phys::BoxCollider2D>();
    Node* emitter = eng::Node::create("Burst", world);
    emitter->setPosition({0, -5.2f, 0});
    auto* ps = emitter->addComponent<eng::ParticleSystem>();
    // Without this the burst would go off by itself when the page is shown, since showing it
    // activates the world.
    ps->playOnEnable = false;
    ps->loop = false;
    ps->duration = 1;
    // No steady stream: all particles come from the single burst of 80 at time 0. They live 1.2 to
    // 2 seconds, longer than the duration of 1, so they are still fading after emission has ended.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 80}};
    ps->shape = eng::ParticleShape::Point;
    ps->startSpeed = {2, 5.5f};
    ps->startLifetime = {1.2f, 2.0f};
    ps->startSize = {0.15f, 0.4f};
    ps->startColor = Color{1, 0.8f, 0.25f, 1};
    ps->gravity = 2.5f;
    ps->alphaFadeOverLifetime = true;
    ps->simulationSpace = eng::SimulationSpace::World;
    ps->sortingOrder = 5;
    auto* tap = button->node().addComponent<BurstButton>();
    tap->burst = eng::Ref<eng::ParticleSystem>(ps);
    caption(screen, "BurstCaption", "Tap the block", 0, -7.3f);
    tap->label = eng::Ref<eng::ui::Text>(caption(screen, "BurstState", "Bursts: 0", 0, -8.1f));
}

} // namespace

// Splits the page in two: sprites go under a root node of their own, captions under the canvas
// screen. The root is not a child of the screen and so is not hidden with it, which is why the
// screen event below has to switch it. The camera hangs under the same root and goes on and off
// with the sprites.
Node* buildEffectsPage(Node* screen, ScreenController* sc, eng::ui::Image* backdrop) {
    Node* world = eng::Node::create("EffectsWorld");
    Node* cam = eng::Node::create("EffectsCamera", world);
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    auto* camera = cam->addComponent<eng::Camera>();
    // onCanvas counts on a fixed 100 canvas units per world unit, so changing this size alone
    // would part the captions from their sprites. The background colour equals the backdrop's,
    // which keeps the page looking the same when the backdrop is off.
    camera->orthographicSize = UICameraExtents::kDefaultHeight;
    camera->backgroundColor = Theme::kBackground;
    camera->cullingMask = 1u; // the sprites' layer; the canvas draws itself

    buildPath(world, screen);
    buildOrbit(world, screen);
    buildTrigger(world, screen);
    buildPool(world, screen);
    buildBurst(world, screen);

    // The world shows, and the canvas backdrop that would paint over it hides, while the page is
    // current.
    eng::Ref<Node> worldRef(world);
    eng::Ref<eng::ui::Image> backdropRef(backdrop);
    // The id must equal the one given to makeScreen for this page. Any other id hides the world
    // and brings the backdrop back, so leaving by any route restores the canvas.
    sc->OnShowingScreen.add(
        [worldRef, backdropRef](std::string id) {
            const bool shown = id == "effects";
            if (Node* w = worldRef.get()) w->setActive(shown);
            if (eng::ui::Image* b = backdropRef.get()) b->setEnabled(!shown);
        },
        worldRef);
    // Hidden until the event names this page. The backdrop is left on, which is the matching state
    // for the other screens.
    world->setActive(false);
    return world;
}

} // namespace app
