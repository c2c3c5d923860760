/*
 * Shows the coin balance and flies coins from places on screen to the counter's icon, raising the
 * number as each one lands. AnimateCoins splits the change over the sources and calls AnimateCoin
 * for each, which takes a coin from the pool, lays it over its source and starts its tweens. The
 * text follows a timed routine of its own and does not depend on the tweens finishing. The builder
 * functions create the coin picture, the template for pooled coins and the counter with its
 * controller.
 */
#include "wordgame/coin_controller.h"

#include <cmath>
#include <string>

#include "engine/ui/image.h"
#include "engine/util/log.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "framework/wordgame_utils.h"

namespace {

// Darker gold of the coin's rim and the counter's outline.
constexpr eng::Color kCoinRim{0.82f, 0.52f, 0.06f, 1};
constexpr eng::Color kCoinShine{1, 1, 1, 0.45f};

eng::ui::Image* addDisc(eng::Node* n, eng::Color colour) {
    auto* img = n->addComponent<eng::ui::Image>();
    img->setSprite(Theme::Circle());
    img->setColor(colour);
    // Decoration only: with this off the disc does not catch clicks meant for what lies beneath.
    img->raycastTarget = false;
    return img;
}

// A child filling its parent with the given inset on every side, as a fraction of the size.
eng::Node* insetChild(eng::Node* parent, const std::string& name, float insetMin, float insetMax) {
    eng::Node* n = eng::Node::createUI(name, parent);
    n->setAnchors({insetMin, insetMin}, {insetMax, insetMax});
    // With no size of its own the child is sized by its anchors alone, so it follows when a flight
    // changes the coin's width and height.
    n->setSizeDelta({0, 0});
    n->setAnchoredPosition({0, 0});
    return n;
}

} // namespace

void CoinController::onStart() { EnsurePool(); }

void CoinController::EnsurePool() {
    // Called from onStart and from each flight, so a coin may fly before onStart has run; the pool
    // is built once.
    if (coinPool) return;
    if (!coinTemplate) coinTemplate = CoinControllerBuilder::CoinTemplate();
    // The container is read at this moment, so animationContainer has to be assigned before the
    // first call.
    coinPool = std::make_unique<ObjectPool>(coinTemplate, 1, animationContainer.get());
}

void CoinController::SetCoinsText(int coins) {
    if (auto* t = coinsText.get()) t->setText(std::to_string(coins));
}

// Spreads the change evenly over the sources. From 10 to 20 with three sources the steps are 13,
// 16 and 20; the last has t = 1 and lands exactly on toCoinAmount. With no sources nothing runs
// and the text stays as it was.
void CoinController::AnimateCoins(int fromCoinAmount, int toCoinAmount, const std::vector<eng::Node*>& fromRects) {
    const size_t n = fromRects.size();
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i + 1) / double(n);
        const int value = int(std::trunc(double(fromCoinAmount) + (double(toCoinAmount) - fromCoinAmount) * t));
        AnimateCoin(fromRects[i], delayBetweenCoins * float(i), value);
    }
}

void CoinController::AnimateCoin(eng::Node* coinRect, float startDelay, int setCoinAmountTextTo) {
    EnsurePool();
    eng::Node* container = animationContainer.get();
    eng::Node* target = animateTo.get();
    eng::Node* coin = coinPool->GetObject();
    if (!coin || !coinRect || !container || !target) {
        if (!coinRect || !container || !target)
            eng::log::warning("[CoinController] a coin flight needs a source, animationContainer and animateTo");
        // A coin already taken goes back at once, or it would be lost to later flights.
        if (coin) coinPool->ReturnObjectToPool(coin);
        // The balance shown must still arrive even when nothing can fly.
        startRoutine(WaitThenSetCoinsText(setCoinAmountTextTo, animationDuration + startDelay));
        return;
    }

    // Cover the source exactly, then fly in the container without jumping.
    coin->setParent(coinRect->parent(), false);
    coin->setAnchors(coinRect->anchorMin(), coinRect->anchorMax());
    coin->setPivot(coinRect->pivot());
    coin->setSizeDelta(coinRect->sizeDelta());
    coin->setLocalScale(coinRect->localScale());
    coin->setAnchoredPosition(coinRect->anchoredPosition());
    coin->setParent(container, true);

    // Tweened anchored positions are read against the container's pivot, with a fixed size: pin
    // the coin there (centre pivot) keeping where and how big it is on screen.
    {
        eng::Vector3 corners[4];
        coin->worldCorners(corners);
        // Corners 0 and 2 are diagonal, so their midpoint is the centre: 100,40 and 160,100 give
        // 130,70.
        const eng::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        // Read before the anchors change, because a coin copied from a stretched source takes its
        // size from them.
        const eng::Rect r = coin->rect();
        coin->setAnchors(container->pivot(), container->pivot());
        coin->setPivot({0.5f, 0.5f});
        coin->setSizeDelta({r.width, r.height});
        // Set after the pivot has moved to the centre, so the position names the centre.
        coin->setPosition(centre);
    }
    coin->setAsLastSibling();

    // The icon lives under another parent, so its place is converted to the container's space
    // before the tweens use it.
    const eng::Vector2 to = WordGame::Utilities::SwitchToRect(target, container);
    const eng::Vector2 size = target->sizeDelta();
    // One tween per property, all with the same duration and delay, so place, scale and size
    // arrive together at the icon's.
    UIAnimation* anims[6] = {
        UIAnimation::PositionX(coin, to.x, animationDuration), UIAnimation::PositionY(coin, to.y, animationDuration),
        UIAnimation::ScaleX(coin, 1, animationDuration),       UIAnimation::ScaleY(coin, 1, animationDuration),
        UIAnimation::Width(coin, size.x, animationDuration),   UIAnimation::Height(coin, size.y, animationDuration),
    };
    for (UIAnimation* a : anims)
        if (a) PlayAnimation(a, startDelay);

    startRoutine(WaitThenSetCoinsText(setCoinAmountTextTo, animationDuration + startDelay));
}

void CoinController::PlayAnimation(UIAnimation* anim, float startDelay) {
    anim->style = UIAnimation::Style::EaseOut;
    anim->startDelay = startDelay;
    anim->startOnFirstFrame = true;
    // A reused tween still carries the handler of the coin's earlier flight.
    anim->OnAnimationFinished.removeAll();
    // The handler goes through a Ref and checks it, so a tween that ends after the controller is
    // gone does nothing.
    eng::Ref<CoinController> self(this);
    anim->OnAnimationFinished.add([self](eng::Node* coin) {
        if (CoinController* c = self.get())
            if (c->coinPool && coin) c->coinPool->ReturnObjectToPool(coin);
    });
    anim->Play();
}

// Each flight has its own routine, and its wait equals the flight's delay plus duration, so the
// number changes as the coin arrives.
eng::Routine CoinController::WaitThenSetCoinsText(int coinAmount, float waitTime) {
    co_await eng::wait(double(waitTime));
    SetCoinsText(coinAmount);
}

// ---- builders ----

namespace CoinControllerBuilder {

void AddCoinPicture(eng::Node* n) {
    addDisc(n, kCoinRim);
    addDisc(insetChild(n, "Face", 0.1f, 0.9f), Theme::kCoin);
    // An inner ring line gives the coin its stamped edge.
    eng::Node* ring = insetChild(n, "Ring", 0.22f, 0.78f);
    addDisc(ring, eng::Color{kCoinRim.r, kCoinRim.g, kCoinRim.b, 0.35f});
    // Covers the middle of the ring disc with the coin colour, leaving only a thin band of it
    // visible.
    addDisc(insetChild(ring, "Inner", 0.08f, 0.92f), Theme::kCoin);
    eng::Node* shine = eng::Node::createUI("Shine", n);
    // A quarter of the coin's size, up and to the left: on a coin 96 wide it runs from 19.2 to
    // 43.2.
    shine->setAnchors({0.2f, 0.55f}, {0.45f, 0.8f});
    shine->setSizeDelta({0, 0});
    shine->setAnchoredPosition({0, 0});
    addDisc(shine, kCoinShine);
}

eng::Template CoinTemplate() {
    return eng::Template("Coin", [](eng::Node& root) {
        root.makeUIRect();
        UiBuild::Place(&root, {0, 0}, {96, 96});
        AddCoinPicture(&root);
    });
}

CoinController* Build(eng::Node* parent, eng::Node* flightLayer) {
    eng::Node* pill = eng::Node::createUI("CoinCounter", parent);
    UiBuild::Pin(pill, {1, 1}, {-Theme::kMargin, -Theme::kMargin}, {300, 110});
    auto* bg = UiBuild::AddPanel(pill, Theme::kBackground);
    bg->raycastTarget = false;
    eng::Node* outline = eng::Node::createUI("Outline", pill);
    UiBuild::Stretch(outline);
    outline->setSizeDelta({-8, -8});
    UiBuild::AddPanel(outline, Theme::kBackgroundLight)->raycastTarget = false;

    eng::Node* icon = eng::Node::createUI("CoinIcon", pill);
    UiBuild::Pin(icon, {0, 0.5f}, {12, 0}, {86, 86});
    AddCoinPicture(icon);

    eng::Node* number = eng::Node::createUI("CoinsText", pill);
    number->setAnchors({0, 0}, {1, 1});
    // Leaves room for the icon on the left: of the 300 units of width, 300 - 110 - 24 = 166 remain
    // for the number.
    number->setOffsetMin({110, 0});
    number->setOffsetMax({-24, 0});
    auto* text = UiBuild::AddText(number, "0", Theme::kFontHeading, Theme::kTextOnColour,
                                  eng::ui::TextAnchor::MiddleRight);
    text->setFontStyle(eng::ui::FontStyle::Bold);
    // A number wider than its box runs over the edge and does not wrap to a second line.
    text->setHorizontalOverflow(eng::ui::HorizontalWrap::Overflow);

    eng::Node* layer = flightLayer ? flightLayer : parent;
    // Made after the counter, so when both share a parent the flying coins are drawn above it.
    eng::Node* flights = eng::Node::createUI("CoinFlights", layer);
    UiBuild::Stretch(flights);

    auto* c = pill->addComponent<CoinController>();
    c->coinsText = text;
    c->animateTo = icon;
    c->animationContainer = flights;
    c->coinTemplate = CoinTemplate();
    return c;
}

} // namespace CoinControllerBuilder
