#pragma once
// A component base that publishes the one component of type T in the running scene. Readers get
// it even before its own creation hook has run (the scene is searched), and never see a component
// of an earlier scene: a destroyed or destroy-requested component counts as absent.
//
//   struct CoinController : SingletonComponent<CoinController> {
//       ENG_COMPONENT(CoinController, "WordGame.CoinController")
//   };
#include <string>

#include "engine/core/node.h"
#include "engine/util/log.h"

template <class T>
class SingletonComponent : public eng::Component {
public:
    // The registered component, else the first one the scene search finds (the result of the
    // search is stored, so while none exists every read searches again).
    static T* Instance() {
        if (!instance.live()) instance = search();
        return instance.get();
    }

    static bool Exists() { return Instance() != nullptr; }

    // True when this component's object now holds the registered instance. A second component of
    // T elsewhere stays unregistered (it is neither destroyed nor deactivated).
    bool SetInstance() {
        T* own = node().template getComponent<T>();
        if (instance.live() && instance.get() != own) {
            eng::log::warning(std::string("[SingletonComponent] Instance already set for type ") +
                              T::staticTypeName());
            return false;
        }
        instance = own;
        return true;
    }

protected:
    void onCreate() override { SetInstance(); }

private:
    static T* search() {
        T* found = eng::findFirst<T>();
        if (found && !eng::Ref<T>(found).live()) {
            // A component destroyed earlier this frame is still in the tree; look past it.
            found = nullptr;
            for (T* c : eng::findAll<T>())
                if (eng::Ref<T>(c).live()) {
                    found = c;
                    break;
                }
        }
        return found;
    }

    // Weak: it reads as absent once the component is freed or the engine is replaced.
    static inline eng::Ref<T> instance;
};
