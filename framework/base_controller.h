#pragma once
// The base of most scene controllers: makes sure the persistent root exists, counts scene
// entries, flushes the preferences at scene start and on every pause and resume, raises the
// scene-entry hook and starts the scene's music.
//
// Subclasses override Awake (creation) and Start (start) and call the base step where they
// build on it. Every scene is assembled the same way through AddStandardSceneObjects.
#include <cstdint>
#include <string>

#include "engine/core/node.h"
#include "framework/audio.h"
#include "framework/persistent.h"
#include "framework/scene_loader.h"
#include "framework/virtual_camera.h"

class BaseController : public eng::Component {
    ENG_COMPONENT(BaseController, "BaseController")
public:
    eng::Template gameMaster;   // may be unset: then no root is created
    std::string sceneName;
    Music::Type music = Music::Type::None;
    int32_t numofEnterScene = 0;

    // Called on pause (true) and resume (false); flushes the preferences either way.
    virtual void OnApplicationPause(bool pause);

    void onCreate() final { Awake(); }
    void onStart() final { Start(); }
    void onPause(bool paused) final { OnApplicationPause(paused); }

protected:
    // Root object, cipher switch, entry counter.
    virtual void Awake();
    // Flush, scene-entry hook, music.
    virtual void Start();
};

class HomeController : public BaseController {
    ENG_COMPONENT(HomeController, "HomeController")
public:
    static constexpr int FACEBOOK = 0;
    void OnClick(int index) {}
};

// Adds the pieces every scene shares to the scene being built: the fader's overlay canvas
// (sorted above all other UI, covered until the scene has loaded), the UI camera that sizes the
// canvases to the screen's shape, and a root "SceneController"
// carrying a `Controller` (BaseController or a subclass) that copies the persistent root
// template when no root is live. Call it from a scene builder: the controller's steps run when
// the scene activates, after the fields set here. Returns the controller for further setup.
template <class Controller = BaseController>
Controller* AddStandardSceneObjects(const std::string& sceneName, Music::Type music = Music::Type::None,
                                    const std::string& controllerObjectName = "SceneController") {
    CreateScreenFader();
    CreateUICamera();
    eng::Node* n = eng::Node::create(controllerObjectName);
    auto* c = n->addComponent<Controller>();
    c->gameMaster = PersistentRoot::GameMasterTemplate();
    c->sceneName = sceneName;
    c->music = music;
    return c;
}
