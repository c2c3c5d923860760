#pragma once
// The running engine: object slots, the frame loop and its phases, scenes and persistence.
// One instance at a time (tests make one per test); handles from an earlier instance read as absent.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace eng {

class Scene {
public:
    int buildIndex = -1;
    std::string name;
    std::vector<Node*> roots;
    bool activated = false;
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    bool operator==(const SceneInfo&) const = default;
};

enum class LoadMode { Single };

// Frame phases other modules hook into (UI dispatch, tweens, animation, layout, render).
// FixedStep hooks run in each fixed step after the fixed updates (physics and contacts).
enum class Phase { PlatformPoll, FixedStep, PointerDispatch, Tweens, Animation, Layout, Render, EndOfFrame };

class SceneRegistry {
public:
    using Builder = std::function<void()>;
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    void add(int buildIndex, std::string name, Builder builder);
    const Entry* byIndex(int index) const;
    const Entry* byName(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

struct EngineConfig {
    int64_t frameStepNs = 16'666'667; // headless fixed step, rounded up so 12 frames >= 0.2 s
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 160;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    static Engine& get(); // logs and aborts the call chain only in programmer error

    SceneRegistry& scenes() { return registry_; }

    // Frame loop.
    void step(int64_t unscaledDeltaNs);
    void step() { step(config_.frameStepNs); }
    int64_t frameStepNs() const { return config_.frameStepNs; }
    int64_t frameCount() const { return frame_; }
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return hasQuit_; }
    void requestQuit() { quitRequested_ = true; }

    // Pause as the platform reports it: delivered in the next platform poll.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }

    // Screen.
    void setScreenSize(int w, int h); // seen from the next frame
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    float dpi() const { return config_.dpi; }
    void setSafeArea(Rect r) { safeArea_ = r; hasSafeArea_ = true; }
    Rect safeArea() const;
    int targetFrameRate = -1;

    // Scenes.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    SceneInfo activeScene() const;
    Scene* activeSceneData() { return active_.get(); }
    uint64_t loadSerial() const { return loadSerial_; }
    Event<SceneInfo, LoadMode> sceneLoaded;
    const std::vector<Node*>& persistentRoots() const { return persistent_; }
    // Runs the first scene now (the same sequence as any load, notification included).
    bool startWith(int buildIndex);

    // Hooks other modules add to fixed phases.
    void addPhaseHook(Phase phase, std::function<void()> fn);
    // Work to run in the next frame's platform poll (simulated service callbacks).
    void post(std::function<void()> fn);
    // Run at quit between onQuit and teardown (the preferences save).
    std::function<void()> onQuitSave;

    // Time state.
    int64_t scaledNs() const { return scaledNs_; }
    int64_t unscaledNs() const { return unscaledNs_; }
    int64_t realNs() const { return realNs_; }
    float delta() const { return inFixed_ ? fixedDelta_ : deltaScaled_; }
    float unscaledDelta() const { return deltaUnscaled_; }
    float timeScale = 1.f;
    float fixedDelta_ = 0.02f;
    float maxDelta_ = 0.333f;
    Pcg32& random() { return random_; }
    // The seed the engine was made with (modules seed their own streams from it).
    uint64_t seed() const { return config_.seed; }

    // Routines.
    RoutineHandle startRoutine(Component& owner, Routine r);
    bool routineRunning(uint64_t id) const;
    void stopRoutine(uint64_t id);
    void stopRoutinesOf(const Component* owner);
    size_t routineCount() const;

    // Delayed calls.
    void invoke(Component& c, std::string name, float delay, float period);
    void cancelInvoke(const Component& c, std::string_view name, bool all);
    bool isInvoking(const Component& c, std::string_view name) const;

    // Object model (used by node.cpp).
    Node* newNode(std::string name);
    void detach(Node* n);
    void attachRoot(Node* n);
    void registerComponent(Node& node, std::unique_ptr<Component> c);
    void refresh(Node* subtreeRoot);
    void destroyNode(Node* n, float delay);
    void destroyComponent(Component* c);
    void destroyNodeImmediate(Node* n);
    void keepAcrossLoads(Node* n);
    Object* lookup(uint32_t slot, uint32_t gen, uint32_t epoch) const;
    uint32_t epoch() const { return epoch_; }
    void forEachLiveNode(const std::function<void(Node&)>& fn, bool includeInactive);
    Node* instantiate(const Template& t, Node* parent, bool keepWorld, const Vector3* pos, const Quaternion* rot);
    Node* cloneNode(const Node& src, Node* parent, bool keepWorld);
    const Node* prototypeOf(const Template& t);
    Node* buildTemplateDetached(const Template& t);

    // Components that exist (registered, memory not yet released) by class number, and one of
    // them per class (none once that one is gone): lets a pass ask cheaply whether any
    // component of some kind exists at all before it searches the tree for them.
    const std::vector<uint32_t>& componentCountsByType() const { return countByType_; }
    Component* componentSampleOfType(uint32_t typeIndex) const {
        return typeIndex < sampleByType_.size() ? sampleByType_[typeIndex] : nullptr;
    }
    void componentFreed(Component* c);

    // Calls a hook, logging and swallowing anything it throws.
    void safeCall(const Component* c, const char* hook, const std::function<void()>& fn);

private:
    struct Slot {
        std::unique_ptr<Object> obj;
        uint32_t generation = 1;
    };
    struct DelayedCall {
        Ref<Component> target;
        std::string name;
        int64_t dueNs;
        int64_t periodNs;
        int64_t madeFrame;
        bool cancelled = false;
    };
    struct TimedDestroy {
        Ref<Node> node;
        int64_t dueNs;
    };

    uint32_t addSlot(std::unique_ptr<Object> obj);
    void freeObject(Object* o);
    // The subtree in pre-order; with refreshActive, each node's activeInHierarchy on the way.
    void collectPreOrder(Node* n, std::vector<Node*>& out, bool refreshActive = false);
    void markDestroyRequested(Node* n);
    void teardownSubtree(Node* n);
    void runStartPhase();
    void runFixedSteps();
    void runUpdate(int which);
    void runRoutines(bool fixed);
    void runDelayedCalls();
    void endOfFrame();
    void applySceneLoad(const SceneRegistry::Entry& e);
    void requestLoad(const SceneRegistry::Entry* e);
    void deliverPause(bool paused);
    void doQuit();
    void runHooks(Phase p);
    void resumeRoutine(detail::RoutineState& s);
    void finishRoutine(detail::RoutineState& s);
    bool routineDue(detail::RoutineState& s, bool fixed) const;
    void mergePendingComponents();
    void rectChangePass();

    EngineConfig config_;
    SceneRegistry registry_;
    uint32_t epoch_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSeq_ = 1;

    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::vector<Node*> persistent_;
    std::vector<Node*> detached_;
    // Roots a scene builder asked to keep across loads; they move when the scene is activated.
    std::vector<Ref<Node>> keptWhileBuilding_;

    // Per phase (update, late update, fixed update): components that override that hook,
    // by (priority, creation).
    std::vector<Component*> ordered_[3];
    std::vector<Component*> pendingOrdered_;
    bool orderedDirty_ = false;
    // With its run order key, taken while the component is at hand, so ordering a large batch
    // reads no component.
    struct QueuedStart {
        Ref<Component> component;
        int priority;
        uint64_t seq;
    };
    std::vector<QueuedStart> startQueue_;

    std::vector<Object*> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;

    std::vector<std::unique_ptr<detail::RoutineState>> routines_;
    std::map<uint64_t, detail::RoutineState*> routineById_;
    uint64_t nextRoutineId_ = 1;
    size_t finishedRoutines_ = 0;
    // Lets a frame skip the routine scan when nothing can be due.
    bool routineScanNeeded_ = true;
    bool routinesUntimed_ = false;
    bool routinesFixed_ = false;
    int64_t minScaledDue_ = 0, minUnscaledDue_ = 0;
    bool freedThisFrame_ = false;

    std::vector<DelayedCall> delayed_;

    std::vector<std::function<void()>> hooks_[int(Phase::EndOfFrame) + 1];
    std::vector<std::function<void()>> posted_;

    const SceneRegistry::Entry* pendingLoad_ = nullptr;
    uint64_t loadSerial_ = 0;
    bool inLoadCallbacks_ = false;
    const SceneRegistry::Entry* deferredLoad_ = nullptr;

    int64_t frame_ = 0;
    int64_t scaledNs_ = 0, unscaledNs_ = 0, realNs_ = 0;
    int64_t fixedAccumNs_ = 0;
    int64_t scaledStepNs_ = 0;   // this frame's advance of scaled time
    double scaledCarryNs_ = 0;   // below-a-nanosecond rest of the scaled advance
    float deltaScaled_ = 0, deltaUnscaled_ = 0;
    bool inFixed_ = false;
    bool paused_ = false, pauseChanged_ = false;
    bool quitRequested_ = false, hasQuit_ = false;
    int screenW_, screenH_, pendingW_, pendingH_;
    Rect safeArea_{};
    bool hasSafeArea_ = false;
    Pcg32 random_;
    // UI nodes that get onRectChanged, in registration order (Node::inUiNodes_ marks them).
    std::vector<Node*> uiNodes_;
    std::vector<Node*> rectPassNodes_;
    // The hierarchy change count when the last rect-change pass began.
    uint64_t rectPassChanges_ = 0;
    bool rectPassValid_ = false;
    std::vector<uint32_t> countByType_;
    std::vector<Component*> sampleByType_;
    void countComponent(Component* c);
    // Numbers, counts and lists a new component (added or copied) on `node`; its hooks wait.
    Component* adoptComponent(Node& node, std::unique_ptr<Component> c);
};

} // namespace eng
