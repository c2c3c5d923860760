#pragma once
// The word game's coin counter: one text showing the balance, and flights of coin pictures from
// any element of the screen into the counter, the text stepping up as each coin lands. It keeps
// no balance of its own: whoever changes GameController::Coins tells the counter what to show,
// either at once (SetCoinsText) or through a flight from the old to the new balance.
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "framework/object_pool.h"
#include "framework/singleton.h"
#include "framework/ui_animation.h"

class CoinController : public SingletonComponent<CoinController> {
    ENG_COMPONENT(CoinController, "WordGame.CoinController")
public:
    // Scene references and settings.
    eng::Ref<eng::ui::Text> coinsText;
    // Where flying coins land (the counter's coin icon); its size delta is their final size.
    eng::Ref<eng::Node> animateTo;
    // Parent under which coins fly; also the pool's container.
    eng::Ref<eng::Node> animationContainer;
    // One flying coin (a UI rectangle).
    eng::Template coinTemplate;
    float animationDuration = 0.6f;
    float delayBetweenCoins = 0.08f;

    // Made when the component starts (or by the first flight, if that comes earlier).
    std::unique_ptr<ObjectPool> coinPool;

    void onStart() override;

    // Writes the balance at once.
    void SetCoinsText(int coins);
    // One coin from each element of `fromRects` to the counter, `delayBetweenCoins` apart; coin i
    // shows trunc(lerp(from, to, (i + 1) / n)) when it lands, so the last one shows `to`.
    // Changes no balance. An empty list does nothing.
    void AnimateCoins(int fromCoinAmount, int toCoinAmount, const std::vector<eng::Node*>& fromRects);

    // Internal steps, public for the scene and tests.
    void AnimateCoin(eng::Node* coinRect, float startDelay, int setCoinAmountTextTo);
    void PlayAnimation(UIAnimation* anim, float startDelay);
    eng::Routine WaitThenSetCoinsText(int coinAmount, float waitTime);

private:
    void EnsurePool();
};

namespace CoinControllerBuilder {

// A coin picture drawn in code: a gold disc with a darker rim and a soft highlight, filling `n`.
void AddCoinPicture(eng::Node* n);
// The template of one flying coin (96 x 96, centred anchors).
eng::Template CoinTemplate();
// The counter: a rounded pill pinned to the top-right of `parent` with a coin icon (the landing
// spot) and the number, plus a full-screen container for the flights under `flightLayer` (or
// under `parent` when none is given, as its last child so coins fly on top). Returns the
// configured component on the pill.
CoinController* Build(eng::Node* parent, eng::Node* flightLayer = nullptr);

} // namespace CoinControllerBuilder
