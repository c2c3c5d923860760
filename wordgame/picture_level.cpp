/*
 * Sets up and runs one picture-guessing level: it looks up the answer for the stored language and
 * level, lays out letter tiles and answer slots, checks the filled slots and sells hints.
 * FullSetup clears the old board, derives the letter lists and calls UI_INIT, which sizes the
 * grids, builds tiles and slots and starts SpawnLetters; that routine ends by replaying the
 * level's stored hints. Taps, hints and the answer check share letterListUI and
 * letterFieldsListUI, whose references go dead when a board is cleared and stay dead until the
 * next UI_INIT.
 */
#include "wordgame/picture_level.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "answers/answer_base.h"
#include "engine/core/time.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/prefs.h"
#include "engine/ui/selectable.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "framework/ad_service.h"
#include "framework/cutils_prefs.h"
#include "framework/popup_controller.h"
#include "letterboard/board_templates.h"
#include "letterboard/static_behaviors.h"
#include "shell/game_state.h"
#include "wordgame/coin_controller.h"

// These four are static, so all instances share one answer, one letter list and one price table.
// This string has the spacers taken out, while rightAnswerList below keeps them, so positions in
// the two differ after the first spacer.
std::string PictureAnswerLevel::rightAnswerNoSpaces;
PictureAnswerLevel::CharList PictureAnswerLevel::rightAnswerList;
PictureAnswerLevel::CharList PictureAnswerLevel::fullList;
// Indexed by hint number: 0 reveals a letter, 1 removes wrong tiles, 2 solves. WriteCosts leaves
// the other entries at 0.
std::array<int, 6> PictureAnswerLevel::hintsCost{};

namespace {

// Filler letters by language number. Korean is generated (see KoreanAlphabet); numbers 12 and
// 14 are both Portuguese.
const char* const kAlphabets[AnswerBase::kLanguageCount] = {
    /*  0 english */ "abcdefghijklmnopqrstuvwxyz",
    /*  1 vietnamese */ "boôơaâăêeuưiyrlcdóồớáấắềéụứíýnhsđòộờàầằếèúừìỳmtxgõổởãẫẵễẽũữĩỷvkpỏỗợảẩẳểẻủửỉỹqọốỡạậặệẹùựịỵđ",
    /*  2 greek */ "αβγδεζηθικλμνξοπρσςτυφχψω",
    /*  3 danish */ "abcdefghijklmnopqrstuvwxyzæøå",
    /*  4 indonesian */ "abcdefghijklmnopqrstuvwxyz",
    /*  5 spanish */ "abcdefghijklmnopqrstuvwxyzñáéíóú",
    /*  6 italian */ "abcdefghijklmnopqrstuvwxyzàèéìíîòóùú",
    /*  7 korean: generated */ nullptr,
    /*  8 malay */ "abcdefghijklmnopqrstuvwxyz",
    /*  9 german */ "abcdefghijklmnopqrstuvwxyzäüöß",
    /* 10 dutch */ "abcdefghijklmnopqrstuvwxyzïëé",
    /* 11 norway */ "abcdefghijklmnopqrstuvwxyzæøå",
    /* 12 portuguese */ "abcdefghijklmnopqrstuvwxyzáâãàçéêíóôõú",
    /* 13 russian */ "абвгдеёжзийклмнопрстуфхцчшщьыъэюя",
    /* 14 portuguese */ "abcdefghijklmnopqrstuvwxyzáâãàçéêíóôõú",
    /* 15 turkish */ "abcdefghijklmnoprstuvyzçğıöşüâîû",
    /* 16 finnish */ "abcdefghijklmnopqrstuvwxyzžåäöš",
    /* 17 french */ "abcdefghijklmnopqrstuvwxyzâàçéêèëîïôûùüÿ",
    /* 18 swedish */ "abcdefghijklmnopqrstuvwxyzåäö",
    /* 19 japanese */ "かさたなはまやらわきしちにひりゐくすつぬふむゆるけせてねへめれゑこそとのほもよろをんあいうえおゃゅょがざだばぱぎじぢびぴぐずづぶぷげぜでべぺごぞどぼぽ",
    /* 20 ukrainian */ "абвгґдеєжзиiїйклмнопрстуфхцчшщьюя",
    /* 21 chinese */ "阿澳奥艾爱埃安巴笆保堡伯博比彼宾滨拜班奔波伯卜博别布卜茨翠察车达戴德得迪蒂第顿丹杜多俄额咢尔儿恩法凡佛夫符弗伏福菲佛高古骨盖蓋格哥戈桂干甘贡根果哈霍亥荷赫汉罕华怀基季济吉及加嘉杰捷结津疆京卡喀凯克科堪坎康肯库酷拉腊利里丽莉廖柳留鲁卢路录赖来勒列伦兰雷累林琳廉隆伦棱楞良梁陵罗洛木姆穆马玛蒙麦迈米密弥莫摩墨曼美梅缅明嫩涅聂努纳拿那娜瑙宁内尼妮纽诺帕佩普浦潘奇齐琪乔琼恰切丘钦曲瑞热日萨苏索塞色瑟斯丝宋桑莎煞绍盛什石山珊申什塔他陶泰太特图托坦田汤瓦沃威韦维味乌武万温西希夕匈雪夏歇休欣辛星雅亚牙奥叶耶意伊以夷易约扬音因印尤泽祖赞兹孜朱诸治詹珍",
    /* 22 czech */ "abcdefghijklmnopqrstuvwxyzáčďéěíňóřšťúůýž",
    /* 23 polish */ "abcdefghijklmnopqrstuvwxyząćęłńóśźż",
    /* 24 catalan */ "abcdefghijklòmnopqrstuvwxyzñáéíóúїü",
    /* 25 croatian */ "abcdefghijklmnopqrstuvwxđyzžš",
    /* 26 hindi */ "य़ज़यवढ़ड़धथदठतटषशसऱॠऋरक़पॐऩणञङनमॡऴऌळलख़खकझजहग़घगफ़फढडछचभबउऔऊऒऑओइऐऎऍईएआअ",
    /* 27 hungarian */ "abcdefghijklmnopqrstuvwxyzőóáéűö",
    /* 28 romanian */ "abcdefghijklmnopqrstuvwxyzăâîșț",
    /* 29 slovak */ "abcdefghijklmnopqrstuvwxyzáäčďžéíľňóôŕšťúý",
};

// The 21 vowels, each followed by its 19 open syllables with the initial consonants in the
// order ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ ㄲ ㄸ ㅃ ㅆ ㅉ. Indices are those of the Unicode
// syllable formula (initial * 21 + medial) * 28 + U+AC00 and of the compatibility vowels
// starting at U+314F.
PictureAnswerLevel::CharList KoreanAlphabet() {
    // Both tables hold Unicode indices in the order wanted on output, not in code order. With v =
    // 0 and i = 2 the formula gives 0xAC00 + (2 * 21 + 0) * 28 = 0xB098, the syllable 나.
    static const int kVowels[21] = {0, 2, 4, 6, 8, 12, 13, 17, 18, 20, 1, 3, 5, 7, 9, 14, 10, 15, 11, 16, 19};
    static const int kInitials[19] = {0, 2, 3, 5, 6, 7, 9, 11, 12, 14, 15, 16, 17, 18, 1, 4, 8, 10, 13};
    PictureAnswerLevel::CharList out;
    // 21 vowels with 20 entries each: the vowel itself and its 19 syllables.
    out.reserve(420);
    for (int v : kVowels) {
        out.push_back(char32_t(0x314F + v));
        for (int i : kInitials) out.push_back(char32_t(0xAC00 + (i * 21 + v) * 28));
    }
    return out;
}

constexpr int kKorean = 7;

// The index is the level position from LevelPosition, and the text is also the resource name under
// "pic/". Inserting or reordering entries therefore shifts the picture of every later level, which
// must stay in step with the answer rows read at the same position.
const std::array<std::string, PictureAnswerLevel::kPictureCount> kPictureNames = {
    "tiger", "quail", "bear", "orangutan", "dog", "golden conure", "deer", "lion", "bearded dragon", "poison dart frog",
    "salmon", "lobster", "pigeon", "siamese cat", "ant", "panda", "monkey", "galapagos tortoise", "giraffe", "armadillo",
    "zebra", "cheetah", "guinea pig", "cobra", "rabbit", "camel", "mouse", "mountain bluebird", "puffin", "polar bear",
    "red panda", "fox", "rhino", "goat", "lemur", "ocelot", "hippo", "chimpanzee", "prairie dog", "burrowing owl",
    "coati", "chipmunk", "bat", "black panther", "weasel", "warthog", "badger", "jaguar", "hazel dormouse", "chamois",
    "ferret", "cow", "house finch", "shrew", "donkey", "kangaroo", "bison", "dromedary", "antelope", "gorilla",
    "pony", "gazelle", "eagle owl", "lynx", "thorny devil", "eland", "rat", "moose", "octopus", "squirrel",
    "porcupine", "alpaca", "toad", "blue crab", "iguana", "snake", "eagle", "groundhog", "starfish", "wolverine",
    "llama", "cat", "bunny", "wolf", "wombat", "hartebeest", "hyena", "bighorn sheep", "zebu", "baboon",
    "koala", "lovebird", "gemsbok", "otter", "horse", "coyote", "chameleon", "yak", "peccary", "hamster",
    "chinchilla", "chicken", "skunk", "possum", "rooster", "bumble bee", "dung beetle", "raccoon", "puma", "hedgehog",
    "platypus", "budgerigar", "walrus", "mountain goat", "whale", "beaver", "green parakeet", "muskrat", "reindeer", "tapir",
    "clown fish", "lizard", "alligator", "elephant", "mole", "grizzly", "meerkat", "silver fox", "sheep", "seal",
    "jackal", "crow", "boar", "leopard", "sloth", "mandrill", "newt", "mynah", "macaw", "anteater",
    "pig", "crocodile", "penguin", "frog", "okapi", "capybara", "turtle", "shark", "duck", "swan",
    "snowy owl", "salamander", "seahorse", "scorpion", "peacock", "arctic fox", "butterfly", "ladybug", "ostrich", "flamingo",
    "woodpecker", "cockatoo", "turkey", "goose", "hummingbird", "toucan", "goldfish", "snail", "dolphin", "shrimp",
    "bongo", "echidna", "galago", "pelican", "hare", "barracuda", "bee", "cuckoo", "killer whale", "seagull",
    "ray", "piranha", "komodo dragon", "manatee", "vulture", "jellyfish", "egret", "sea urchin", "triggerfish", "caterpillar",
    "fly", "grasshopper", "cetonia aurata", "blue jay", "hawk", "sea lion", "lark", "bittern", "guppy", "mosquito",
};

// Statics live for the run; a new engine (a new test) starts from the first-run values.
const bool kResetRegistered = [] {
    eng::onReset([] {
        PictureAnswerLevel::rightAnswerNoSpaces.clear();
        PictureAnswerLevel::rightAnswerList.clear();
        PictureAnswerLevel::fullList.clear();
        PictureAnswerLevel::hintsCost = {};
    });
    return true;
}();

enum class ScreenClass { Tablet, Phone, TallPhone, None };

// Takes the longer screen side divided by the shorter. 4:3 gives 1.33, a Tablet; 1920 by 1080
// gives 1.78, a Phone; 2400 by 1080 gives 2.22, a TallPhone. Ratios above 2.02 and up to 2.03 give
// None, for which UI_INIT leaves the cell sizes as they are.
ScreenClass ClassOf(float r) {
    if (r <= 1.67f) return ScreenClass::Tablet;
    if (r <= 2.02f) return ScreenClass::Phone;
    if (r > 2.03f) return ScreenClass::TallPhone;
    return ScreenClass::None;
}

// Slot cell edge for answers of 2..15 characters (index = length); 0 keeps the cell as it is.
int SlotCellFor(ScreenClass c, int length) {
    static const int kTablet[16] = {0, 0, 150, 150, 150, 150, 150, 150, 150, 150, 125, 120, 105, 105, 95, 95};
    static const int kPhone[16] = {0, 0, 140, 140, 140, 140, 140, 140, 120, 110, 100, 95, 90, 82, 76, 71};
    static const int kTall[16] = {0, 0, 130, 130, 130, 130, 130, 130, 115, 100, 90, 82, 75, 70, 65, 60};
    // Answers of 16 characters or more do not use the tables; UI_INIT has fixed sizes for them.
    // The bound also keeps the index inside the 16 entries.
    if (length < 0 || length > 15) return 0;
    switch (c) {
        case ScreenClass::Tablet: return kTablet[length];
        case ScreenClass::Phone: return kPhone[length];
        case ScreenClass::TallPhone: return kTall[length];
        default: return 0;
    }
}

void SetText(const eng::Ref<eng::ui::Text>& label, int value) {
    if (eng::ui::Text* t = label.get()) t->setText(std::to_string(value));
}

// Price of a hint from the solve price: computed in single precision in this order, so the
// rounding is the same on every platform.
int HintPrice(float solve, float factor, int letters) {
    // The price is rounded up to the next multiple of ten. For solve 350, factor 2.3 and 5
    // letters: 805, then 161, then 16.1, which rounds up to 17 and gives 170. The letter count
    // must be at least 1, which WriteCosts ensures.
    float v = solve * factor;
    v = v / float(letters);
    v = v / 10.0f;
    return int(std::ceil(v)) * 10;
}

void ShowNotEnoughCoins() {
    if (PopupController* popups = PopupController::Instance())
        popups->Show("not_enough_coins");
    else
        eng::log::warning("[PictureAnswerLevel] no PopupController for \"not_enough_coins\"");
}

} // namespace

// The English letters serve as fillers until FullSetup finds an entry for the stored language.
PictureAnswerLevel::PictureAnswerLevel() : alphabet_to_shuffle(LetterBoard::Chars(kAlphabets[0])), level_image1(kPictureNames) {}

PictureAnswerLevel::CharList PictureAnswerLevel::AlphabetForLanguage(int language) {
    if (language < 0 || language >= AnswerBase::kLanguageCount) return {};
    // Korean has to be caught before the table is read, because its entry there is null.
    if (language == kKorean) return KoreanAlphabet();
    return LetterBoard::Chars(kAlphabets[language]);
}

// worldIndex is the position of the world's first level, and chosenLevel counts from 1 inside the
// world. worldIndex 40 with chosenLevel 1 gives 40, the forty-first picture and answer row.
int PictureAnswerLevel::LevelPosition() const { return worldIndex + GameState::chosenLevel - 1; }

// The separator keeps levels apart: without it world 1 level 14 and world 2 level 1 were both
// "reveal140", sharing their hints and their reset.
std::string PictureAnswerLevel::RevealKey() const {
    // Level 14 of the world at 0 gives "reveal14_0" and level 1 of the world at 40 gives
    // "reveal1_40". UseHint counts under this key, RememberHints replays from it and
    // CheckForRightAnswer sets it back to 0, so a change of format drops the hints already stored
    // for unfinished levels.
    return "reveal" + std::to_string(GameState::chosenLevel) + "_" + std::to_string(worldIndex);
}

std::string PictureAnswerLevel::BombKey() const {
    return "bomb" + std::to_string(GameState::chosenLevel) + "_" + std::to_string(worldIndex);
}

// ---------------------------------------------------------------- set-up

void PictureAnswerLevel::AddImage() {
    // FullSetup does not touch the picture, so this has to be called separately, once worldIndex
    // and GameState::chosenLevel are set for the level.
    eng::ui::Image* image = taskImage.get();
    const int position = LevelPosition();
    if (position < 0 || position >= kPictureCount) {
        eng::log::warning("[PictureAnswerLevel] no picture for level position " + std::to_string(position));
        // Without this the picture of the previous level would stay beside the new one's letters.
        // A sprite that fails to load further down is set as null for the same reason.
        if (image) image->setSprite(nullptr);
        return;
    }
    eng::SpritePtr sprite = eng::SpriteResources::loadSprite("pic/" + level_image1[size_t(position)]);
    if (!sprite) eng::log::warning("[PictureAnswerLevel] missing picture \"pic/" + level_image1[size_t(position)] + "\"");
    if (image)
        image->setSprite(sprite);
    else
        eng::log::warning("[PictureAnswerLevel] no taskImage to show the picture on");
}

// The order matters: the board is cleared, then word, alphabet and tile language are chosen, then
// the letter lists are made, and UI_INIT builds from those. An early return leaves an empty board,
// with the tile and slot lists still naming destroyed objects; CheckForRightAnswer tests for that.
void PictureAnswerLevel::FullSetup() {
    // A level entered again (Play, the level list) must not build its board over the last one:
    // old tiles would fill the new slots.
    ClearChildrenLetters();
    ClearChildrenLetterFields();
    // Arms the level again: while this flag is true, UseHint refuses every hint and
    // CheckForRightAnswer reports no completion.
    CompleteWasShown = false;
    const int language = eng::Prefs::getInt("numberLanguae", 0);
    answerbase = AnswerBase::Find();
    if (!answerbase) {
        eng::log::error("[PictureAnswerLevel] no \"answerbase\" in the scene; the level cannot be set up");
        return;
    }
    const int position = LevelPosition();
    if (!AnswerBase::ValidRow(position)) {
        eng::log::error("[PictureAnswerLevel] level position " + std::to_string(position) +
                        " has no answer; the level is not set up");
        return;
    }
    if (language >= 0 && language < AnswerBase::kLanguageCount) {
        // The answer, its filler alphabet and the language for the tile faces change together or
        // not at all, so a missing entry cannot mix one language's answer with another's letters.
        if (std::optional<std::string> entry = answerbase->Entry(language, position)) {
            word = *entry;
            alphabet_to_shuffle = AlphabetForLanguage(language);
            tileLanguage = std::string(AnswerBase::LanguageAt(language).code);
        }
    } else {
        eng::log::warning("[PictureAnswerLevel] language number " + std::to_string(language) +
                          " is out of range; keeping the previous answer");
    }

    const CharList chars = LetterBoard::Chars(word);
    const size_t length = chars.size();
    // The length counts spacers too. An answer of 14 characters with one spacer has 13 letters and
    // gets 16 tiles, 3 of them fillers. The limit of 16 must match longAnswer in UI_INIT, which
    // sizes the grids for the larger board.
    howMuchLettersOnBoard = length >= 16 ? 30 : 16;
    isThirdRowRequired = length >= 17;

    rightAnswerNoSpaces.clear();
    for (char32_t c : LetterBoard::WithoutSpacers(chars)) rightAnswerNoSpaces += eng::text::toUtf8(c);

    // The call also fills rightAnswerList, which UI_INIT reads, so it cannot be moved after it.
    // The list it returns starts with the answer's letters in reading order; the shuffle is what
    // hides them.
    fullList = CreateListOfLetters(alphabet_to_shuffle);
    StaticBehaviors::Shuffle(fullList);
    UI_INIT();
}

PictureAnswerLevel::CharList PictureAnswerLevel::CreateListOfLetters(const CharList& alphabet) {
    rightAnswerList = LetterBoard::Chars(word);
    CharList out = LetterBoard::WithoutSpacers(rightAnswerList);
    const int n = int(out.size());
    // An answer with more letters than the board size gets no fillers, and each of its letters
    // still gets a tile.
    const int fillers = std::max(0, howMuchLettersOnBoard - n);
    if (fillers > 0 && alphabet.empty()) {
        eng::log::warning("[PictureAnswerLevel] empty filler alphabet; the board gets no fillers");
        return out;
    }
    CharList pool;
    // Fillers are drawn without putting them back, so no alphabet entry is used twice until the
    // whole alphabet has been used and the pool is refilled. A 5-letter answer on 16 tiles takes
    // 11 different entries from the 26 English ones. A filler may still equal a letter of the
    // answer.
    for (int f = 0; f < fillers; ++f) {
        if (pool.empty()) pool = alphabet;
        const int j = eng::Random::range(0, int(pool.size()));
        out.push_back(pool[size_t(j)]);
        pool.erase(pool.begin() + j);
    }
    return out;
}

void PictureAnswerLevel::UI_INIT() {
    spawnRoutine_.stop();
    // Templates are built once and kept for later levels; ones already set are left alone.
    if (!letterTemplate) letterTemplate = LetterBoardTemplates::Tile();
    if (!letterFieldTemplate) letterFieldTemplate = LetterBoardTemplates::Slot();

    const int length = int(rightAnswerList.size());
    const bool longAnswer = length >= 16;
    const int w = eng::Screen::width(), h = eng::Screen::height();
    // Dividing the longer side by the shorter makes the result the same in portrait and landscape.
    // A screen without a size gives 0, which ClassOf takes as Tablet.
    const float r = (w > 0 && h > 0) ? float(std::max(w, h)) / float(std::min(w, h)) : 0.f;
    const ScreenClass cls = ClassOf(r);

    eng::ui::GridLayoutGroup* tiles = tileGrid.get();
    eng::ui::GridLayoutGroup* slots = slotGrid.get();
    if (!tiles || !slots) eng::log::warning("[PictureAnswerLevel] the tile or slot grid is not configured");

    // Long answers take all three sizes from the switch. Shorter ones take the row height and tile
    // size there, and the slot cell from the table by length. A 9-character answer on a Phone gets
    // slot cells of 110, a slot area 200 high and tiles of 115.
    if (cls != ScreenClass::None) {
        int slotCell = 0, slotHeight = 0, tileCell = 0;
        switch (cls) {
            case ScreenClass::Tablet:
                if (longAnswer) slotCell = 90, slotHeight = 250, tileCell = 120;
                else slotHeight = 200, tileCell = 150;
                break;
            case ScreenClass::Phone:
                if (longAnswer) slotCell = 67, slotHeight = 220, tileCell = 100;
                else slotHeight = 200, tileCell = 115;
                break;
            default:
                if (longAnswer) slotCell = 69, slotHeight = 250, tileCell = 80;
                else slotHeight = 170, tileCell = 105;
                break;
        }
        if (!longAnswer) slotCell = SlotCellFor(cls, length);
        if (slots) {
            // Zero, as for lengths 0 and 1, means keep the current cell size. Below, only the
            // height of the slot area changes; its width is kept.
            if (slotCell > 0) slots->cellSize = {float(slotCell), float(slotCell)};
            eng::Node& n = slots->node();
            n.setSizeDelta({n.sizeDelta().x, float(slotHeight)});
        }
        if (tiles) tiles->cellSize = {float(tileCell), float(tileCell)};
        sizeX = sizeY = float(tileCell);
    }
    if (tiles) tiles->constraintCount = longAnswer ? 3 : 2;

    // Both lists must be filled before the routine starts, because the hint replay at its end
    // works on them. The routine is kept in spawnRoutine_ so that the next clearing can stop it.
    letterListUI = CreateLetterList(fullList);
    letterFieldsListUI = CreateLetterFields(rightAnswerList);

    levelStart = 1;
    spawnRoutine_ = PictureLevelHost().startRoutine(SpawnLetters(letterListUI));
    WriteCosts();
}

LetterList PictureAnswerLevel::CreateLetterList(const CharList& characters) {
    LetterList out;
    eng::Node* parent = lettersBoard.get();
    if (!parent) {
        eng::log::warning("[PictureAnswerLevel] no lettersBoard to hold the tiles");
        return out;
    }
    eng::Component& host = PictureLevelHost();
    for (char32_t c : characters) {
        eng::Node* n = eng::instantiate(letterTemplate, parent);
        Letter* tile = n ? n->getComponent<Letter>() : nullptr;
        if (!tile) {
            eng::log::warning("[PictureAnswerLevel] the tile template has no Letter");
            // Drops the instance so that no dead tile takes up a grid cell.
            if (n) eng::destroyImmediate(n);
            continue;
        }
        // The character is what the game matches; the text set below is only its face in the tile
        // language and may look different.
        tile->character = c;
        if (tile->textField) tile->textField->setText(LetterBoard::DisplayText(c, tileLanguage));
        // The slot list is read at tap time: it is the one of the board on screen then.
        tile->Clicked.add([this](Letter* t) { StaticBehaviors::LetterClick(t, letterFieldsListUI); },
                          eng::Ref<eng::Component>(&host));
        out.emplace_back(tile);
    }
    return out;
}

// Makes one grid cell per character but returns slots for letters only. For an answer spelled "sea
// lion" there are 8 cells and 7 slots, and the "l" is slot 3 though it is character 4. Code that
// pairs slots with rightAnswerList has to skip the spacers.
LetterFieldList PictureAnswerLevel::CreateLetterFields(const CharList& characters) {
    LetterFieldList out;
    eng::Node* parent = lettersFields.get();
    if (!parent) {
        eng::log::warning("[PictureAnswerLevel] no lettersFields to hold the slots");
        return out;
    }
    // This limit is one below the long-answer limit, so an answer of exactly 15 characters is
    // centred but keeps its short-answer cell size.
    if (characters.size() >= 15 && slotGrid) slotGrid->childAlignment = eng::ui::Alignment::MiddleCenter;
    eng::Component& host = PictureLevelHost();
    for (char32_t c : characters) {
        eng::Node* n = eng::instantiate(letterFieldTemplate, parent);
        if (!n) continue;
        if (LetterBoard::IsSpacer(c)) {
            // Keeps its cell in the grid, so the words fall on the rows the answer lays out.
            if (auto* image = n->getComponent<eng::ui::Image>()) image->setEnabled(false);
            continue;
        }
        LetterField* slot = n->getComponent<LetterField>();
        if (!slot) {
            eng::log::warning("[PictureAnswerLevel] the slot template has no LetterField");
            continue;
        }
        auto* button = n->addComponent<eng::ui::Button>();
        button->transition = eng::ui::Selectable::Transition::None;
        // The handler holds a reference instead of the raw pointer, so a click that arrives after
        // the slot is destroyed finds null and does nothing.
        eng::Ref<LetterField> ref(slot);
        button->onClick.add(
            [ref] {
                if (LetterField* s = ref.get()) StaticBehaviors::Clear(s);
            },
            eng::Ref<eng::Component>(&host));
        out.emplace_back(slot);
    }
    return out;
}

// The list is taken by value on purpose: the routine runs across many frames, and its own copy
// stays unchanged when letterListUI is replaced by the next board's.
eng::Routine PictureAnswerLevel::SpawnLetters(LetterList tiles) {
    for (const eng::Ref<Letter>& ref : tiles) {
        // The board was cleared under the sequence: nothing of it is left to show.
        if (!ref.live()) co_return;
        ref->SetVisualsOn(true);
        ref->Play(LetterBoard::kFadeIn);
        co_await eng::wait(0.01);
    }
    co_await eng::wait(0.2);
    // Checked again because the board may have been cleared during the last wait. Replaying hints
    // then would work on destroyed tiles and slots.
    for (const eng::Ref<Letter>& ref : tiles)
        if (!ref.live()) co_return;
    RememberHints();
}

void PictureAnswerLevel::ClearChildrenLetters() {
    // A spawn sequence still running would otherwise reach the destroyed tiles.
    spawnRoutine_.stop();
    if (eng::Node* board = lettersBoard.get()) {
        eng::log::info("[PictureAnswerLevel] letters on the board: " + std::to_string(board->childCount()));
        // The children are copied first, since destroying a child changes the parent's list while
        // the loop walks it.
        std::vector<eng::Node*> children = board->children();
        for (eng::Node* child : children) eng::destroyImmediate(child);
    }
    eng::log::info("after delete all letters");
}

// Destroys every cell under the container, including the hidden spacer cells, which
// letterFieldsListUI does not name.
void PictureAnswerLevel::ClearChildrenLetterFields() {
    if (eng::Node* fields = lettersFields.get()) {
        eng::log::info("[PictureAnswerLevel] letter fields on the board: " + std::to_string(fields->childCount()));
        std::vector<eng::Node*> children = fields->children();
        for (eng::Node* child : children) eng::destroyImmediate(child);
    }
    eng::log::info("after delete all letters");
}

// ---------------------------------------------------------------- answer check

void PictureAnswerLevel::CheckForRightAnswer() {
    // An empty answer must not reach the comparison: with nothing placed, two empty strings would
    // match and complete the level.
    if (word.empty() || rightAnswerNoSpaces.empty() || letterFieldsListUI.empty()) return;
    currentAnswer.clear();
    for (const eng::Ref<LetterField>& ref : letterFieldsListUI) {
        // Between the clearing of a board and the next set-up the list names destroyed slots.
        LetterField* slot = ref.get();
        if (!ref.live()) {
            currentAnswer.clear();
            return;
        }
        // The tile's own character, not its face: a Turkish "İ" still spells the answer's "i".
        if (!slot->matchText.empty()) currentAnswer += slot->matchText;
        else if (slot->text) currentAnswer += slot->text->text();
    }
    // The slots are joined in answer order, so a half-filled row gives a shorter string and does
    // not match. Both sides go to upper case, so letter case does not count.
    if (!CompleteWasShown && eng::text::toUpper(currentAnswer) == eng::text::toUpper(rightAnswerNoSpaces)) {
        // Set before PictureLevelCompleted is called, so another check during or after it cannot
        // complete the level twice. The stored hint counts are zeroed so that playing the level
        // again starts without replayed hints.
        CompleteWasShown = true;
        eng::Prefs::setInt(RevealKey(), 0);
        eng::Prefs::setInt(BombKey(), 0);
        PictureLevelCompleted();
        return;
    }
    currentAnswer.clear();
}

// ---------------------------------------------------------------- hints

void PictureAnswerLevel::WriteCosts() {
    hintsCost = {};
    const CharList chars = LetterBoard::Chars(word);
    // Two counts are needed: the one with spacers picks the solve price, the one without divides
    // the others. An answer of 11 characters with one spacer costs 380 to solve, 170 to remove
    // wrong tiles (380 * 4.3 / 10 = 163.4) and 90 for a letter (380 * 2.3 / 10 = 87.4).
    const int withSpaces = int(chars.size());
    int letters = int(LetterBoard::WithoutSpacers(chars).size());
    // An answer of spaces only has nothing to divide by; price it like a one-letter answer.
    letters = std::max(letters, 1);
    const float solve = withSpaces >= 11 ? 380.f : 350.f;
    hintsCost[2] = int(solve);
    hintsCost[1] = HintPrice(solve, 4.3f, letters);
    hintsCost[0] = HintPrice(solve, 2.3f, letters);
    // Each price has two labels, and both are written; one that is not set is skipped by SetText.
    for (const auto* label : {&revealText, &revealText_ipad}) SetText(*label, hintsCost[0]);
    for (const auto* label : {&bombText, &bombText_ipad}) SetText(*label, hintsCost[1]);
    for (const auto* label : {&solveText, &solveText_ipad}) SetText(*label, hintsCost[2]);
}

// Index 4 is a free reveal: the same action as 0, but without a price. The checks run from
// cheapest to last: known index, level still open, something left to change, enough coins. Only
// then is the board changed, and payment and counting follow only if it really did change.
void PictureAnswerLevel::UseHint(int index) {
    if (index != 0 && index != 1 && index != 2 && index != 4) return;
    if (index == 0) eng::log::info("try to use one letter");
    // A hint is paid for only when it changes the board. Between the last letter and the popup
    // the level is done (the popup then clears the board); with no letter left to place or no
    // wrong tile left to remove, there is nothing to buy.
    if (CompleteWasShown) {
        eng::log::info("[PictureAnswerLevel] hint " + std::to_string(index) + " ignored: the level is complete");
        return;
    }
    // Only index 1 removes tiles. Solving counts as revealing here, since it too needs a letter
    // that can still be placed.
    const bool reveals = index != 1;
    if (reveals ? !StaticBehaviors::CanReveal(letterListUI, rightAnswerList)
                : !StaticBehaviors::HasWrongLetters(letterFieldsListUI, letterListUI, rightAnswerList)) {
        eng::log::info("[PictureAnswerLevel] hint " + std::to_string(index) + " ignored: nothing left to change");
        return;
    }
    // A reference, so the subtraction below changes the balance itself. Coins equal to the price
    // are enough.
    int& coins = PictureLevelCoins();
    const int price = index == 4 ? 0 : hintsCost[size_t(index)];
    if (coins < price) {
        ShowNotEnoughCoins();
        return;
    }

    bool changed = false;
    switch (index) {
        case 0:
        case 4:
            changed = StaticBehaviors::RevealOneLetter(letterFieldsListUI, letterListUI, rightAnswerList);
            break;
        case 1:
            changed = StaticBehaviors::RemoveWrongLetters(letterFieldsListUI, letterListUI, rightAnswerList) > 0;
            break;
        default:
            changed = StaticBehaviors::SolveTask(letterFieldsListUI, letterListUI, rightAnswerList) > 0;
            break;
    }
    // The bomb's draw may leave every wrong tile standing; that costs nothing either.
    if (!changed) return;
    if (price > 0) {
        coins -= price;
        if (CoinController* counter = CoinController::Instance()) counter->SetCoinsText(coins);
    }
    // The per-level counts are what RememberHints replays, so a free reveal is counted as well. A
    // solve adds to a total only and is not replayed when the level is entered again.
    switch (index) {
        case 0:
        case 4:
            CUtils::IncreaseStoredCount("revealUsed", 1);
            CUtils::IncreaseStoredCount(RevealKey(), 1);
            break;
        case 1:
            CUtils::IncreaseStoredCount("bombUsed", 1);
            CUtils::IncreaseStoredCount(BombKey(), 1);
            break;
        default:
            CUtils::IncreaseStoredCount("solveUsed", 1);
            break;
    }
}

// Repeats the stored hints on a fresh board without charging coins or raising the counts. All
// reveals come first, then all removals, whatever order they were used in; with counts 2 and 1 two
// letters are placed and then one draw of wrong tiles is made.
void PictureAnswerLevel::RememberHints() {
    eng::log::info("-----START REMEBER HINTS-----");
    // The stored counts come from a file; a board runs out of letters and wrong tiles long before
    // a damaged count would, so the replay stops there.
    const int reveals = eng::Prefs::getInt(RevealKey(), 0);
    for (int i = 0; i < reveals; ++i)
        if (!StaticBehaviors::RevealOneLetter(letterFieldsListUI, letterListUI, rightAnswerList)) break;
    const int bombs = eng::Prefs::getInt(BombKey(), 0);
    for (int i = 0; i < bombs; ++i) {
        // The loop stops on this test and not on the result of the removal, because a draw may
        // remove nothing while wrong tiles remain, and a later stored draw should still run.
        if (!StaticBehaviors::HasWrongLetters(letterFieldsListUI, letterListUI, rightAnswerList)) break;
        StaticBehaviors::RemoveWrongLetters(letterFieldsListUI, letterListUI, rightAnswerList);
    }
}

// Gives no hint itself. The flag is stored before the video is requested, so it is already in
// place while the video runs.
void PictureAnswerLevel::ShowVideoForHint() {
    eng::log::info("we press Show video For hint");
    eng::Prefs::setInt("fromGame", 1);
    AdService::Current().ShowRewardBasedVideo();
}

// Adds no coins itself. Both values are written before the video is requested, so they are in
// place by the time it ends.
void PictureAnswerLevel::ShowVideoForMoney() {
    eng::log::info("we press give money For video");
    eng::Prefs::setInt("fromShop", 1);
    // The shop's success dialog shows this amount; it must not be one left by another offer.
    eng::Prefs::setInt("amountToReward", 150);
    AdService::Current().ShowRewardBasedVideo();
}
