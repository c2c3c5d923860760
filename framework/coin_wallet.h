#pragma once
// The coin balance of the game that is running. Each game keeps its own (the word game in its
// save file, the picture quiz in its data store); the shop and the ad rewards credit whichever
// registered last, without knowing which game it is. A game registers its wallet while its
// scene lives (`Register` in onCreate, `Unregister` in onDestroy).
#include <cstdint>
#include <functional>

#include "engine/core/node.h"

class CoinWallet {
public:
    virtual ~CoinWallet() = default;

    virtual int32_t Balance() const = 0;
    // Adds coins bought or earned outside the game (a pack, a video reward) and shows the new
    // balance. The amount is never negative; the balance saturates at the top of its range.
    virtual void Credit(int32_t coins) = 0;
    // Takes coins for something the player buys outside the game's own hints (a reveal step of
    // the picture quiz) and shows the new balance. False, with nothing taken, when the balance
    // is short, the amount is negative, or the wallet sells nothing this way.
    virtual bool Spend(int32_t coins) { return false; }

    // The running game's wallet; null when no game has registered one (the start menu).
    static CoinWallet* Current();
    static void Register(eng::Component* owner, CoinWallet* wallet);
    static void Unregister(const CoinWallet* wallet);

    // Where bought coins go while no game has registered its wallet (the shop outside the word
    // game): the word game's balance in its save file. Installed by the app; answers false when
    // the coins could not be stored. Empty (and cleared with each engine) until installed.
    using StoredCredit = std::function<bool(int32_t coins)>;
    static inline StoredCredit creditStored;
    // The picture quiz's own balance, which a video reward collected in the shop also credits,
    // whichever game is running. Installed by the picture quiz; empty until then.
    using QuizCredit = std::function<void(int32_t coins)>;
    static inline QuizCredit creditPictureQuiz;
};
