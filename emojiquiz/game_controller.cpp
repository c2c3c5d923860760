/*
 * Runs one picture level from scene start to leaving it. Start turns the chosen world and level
 * into a table row, reads the saved record, then sets the word, the pictures and the board size.
 * The size is derived from the word, so SetImageAndWord must run before sizeBoard. GameState
 * carries the chosen world and level from scene to scene, and the board size goes to the
 * DataManager. OnComplete writes the progress back and loads the scene that follows.
 */
#include "emojiquiz/game_controller.h"

#include "answers/answer_base.h"
#include "emojiquiz/word_database.h"
#include "engine/render/sprite_resources.h"
#include "engine/storage/prefs.h"
#include "engine/util/log.h"
#include "framework/ad_service.h"
#include "framework/cutils_prefs.h"
#include "framework/scene_ids.h"
#include "framework/scene_loader.h"
#include "letterboard/letter_board.h"
#include "picturequiz/data_manager.h"
#include "shell/game_state.h"
#include "shell/level_controller.h"
#include "shell/level_store.h"

namespace {

// The index is zero-based while the warning prints the one-based level. The image is disabled
// whenever there is no sprite, and enabled again when a later call finds one.
void showPicture(const eng::Ref<eng::ui::Image>& image, const std::vector<std::string>& table, int index) {
    eng::ui::Image* img = image.get();
    if (!img) return;
    if (index < 0 || index >= int(table.size())) {
        eng::log::warning("[Game_Controller] no emoji for level " + std::to_string(index + 1));
        img->setSprite(nullptr);
        img->setEnabled(false);
        return;
    }
    const std::string name = "emoji/" + table[size_t(index)];
    eng::SpritePtr sprite = eng::SpriteResources::loadSprite(name);
    if (!sprite) eng::log::warning("[Game_Controller] missing picture \"" + name + "\"");
    img->setSprite(sprite);
    img->setEnabled(sprite != nullptr);
}

} // namespace

void Game_Controller::Awake() {
    BaseController::Awake();
    instance = this;
    LevelWordSource::Install(this);
}

// Undoes the Install made in Awake, so the registration ends with the component.
void Game_Controller::onDestroy() { LevelWordSource::Uninstall(this); }

void Game_Controller::findObjectsOfVariables() {
    cameraObj = eng::findByName("Main Camera");
    eng::Node* db = eng::findByName(Word_Database::kNodeName);
    wordDB = db ? db->getComponent<Word_Database>() : nullptr;
    eng::Node* answers = eng::findByName(AnswerBase::kNodeName);
    answerbase = answers ? answers->getComponent<AnswerBase>() : nullptr;
    if (!cameraObj) eng::log::warning("[Game_Controller] no \"Main Camera\" in the scene");
    if (!wordDB) eng::log::warning("[Game_Controller] no Word_Database on \"Words_Database\"");
    if (!answerbase) eng::log::error("[Game_Controller] no AnswerBase on \"answerbase\"");
}

void Game_Controller::Start() {
    BaseController::Start();
    world = GameState::chosenWorld;
    level = GameState::chosenLevel;
    findObjectsOfVariables();

    // World 2, level 3 gives worldIndex 40 and row 42. World 6 passes this range but starts at row
    // 200, so the check below rejects it.
    if (world >= 1 && world <= 6) worldIndex = (world - 1) * kLevelsPerWorld;
    const int row = worldIndex + level - 1;
    const bool haveTable = answerbase && answerbase->Available(0);
    if (level < 1 || level > kLevelsPerWorld || row >= kRows || !haveTable) {
        eng::log::error("[Game_Controller] world " + std::to_string(world) + ", level " + std::to_string(level) +
                        (haveTable ? " is no level" : " has no answer table") + "; back to the world map");
        // Leaving here comes before the move count and "lvl" are written, so a rejected level
        // leaves no trace in the saved progress.
        hasLevel_ = false;
        CUtils::LoadScene(SceneIds::kWorldSelection, true);
        return;
    }

    // An empty, unparsable or non-object record is replaced by an empty object, so OnComplete has
    // an object to write back.
    const std::string stored = Tarnwick::Utils::GetLevelData(world, level);
    std::optional<eng::json::Json> parsed = stored.empty() ? std::nullopt : eng::json::parse(stored);
    levelPrefs = parsed && parsed->is_object() ? *parsed : eng::json::Json::object();

    GameState::canPlay = true;
    Tarnwick::Utils::IncreaseNumMoves(world, level);
    SetImageAndWord();
    hasLevel_ = true;
    sizeBoard();
    validateWord();
}

// Works the row out again from GameState, not from the members world and level. A row beyond the
// English table leaves word as it was. emojiLevelIndex is one-based over all worlds (world 2,
// level 3 gives 43), hence the minus one for the picture tables.
void Game_Controller::SetImageAndWord() {
    const int chosenWorld = GameState::chosenWorld, chosenLevel = GameState::chosenLevel;
    if (chosenWorld >= 1 && chosenWorld <= 6) worldIndex = (chosenWorld - 1) * kLevelsPerWorld;
    const int row = worldIndex + chosenLevel - 1;
    if (answerbase && row >= 0 && row < int(answerbase->english.size())) word = answerbase->english[size_t(row)];
    emojiLevelIndex = worldIndex + chosenLevel;
    eng::Prefs::setInt("lvl", emojiLevelIndex);
    showPicture(e1, level_emoji_1_4, emojiLevelIndex - 1);
    showPicture(e2, level_emoji_2_3, emojiLevelIndex - 1);
}

// Up to 14 characters get 16 tiles, 15 to 22 get 24, and 23 or more get 30. The second test does
// not set threeRows because a word that long has already passed the first.
void Game_Controller::sizeBoard() {
    DataManager* store = DataManager::Instance.get();
    const size_t n = LetterBoard::Chars(word).size();
    int letters = 16;
    bool threeRows = false;
    if (n >= 15) {
        eng::log::info("!_!__!_!_!_!_!_!_");
        letters = 24;
        threeRows = true;
    }
    if (n >= 23) {
        eng::log::info("!_!__!_!_!_!_!_!_");
        letters = 30;
    }
    eng::log::info("letters on board : " + std::to_string(letters));
    if (!store) {
        eng::log::warning("[Game_Controller] no data store to size the board in");
        return;
    }
    store->howMuchLettersOnBoard = letters;
    store->isThirdRowRequired = threeRows;
}

// Only reports; the level goes on with the word unchanged. The loop ends at the first slash, so
// later ones are not examined.
void Game_Controller::validateWord() const {
    const BoardChars chars = LetterBoard::Chars(word);
    const std::string m = std::to_string(eng::Prefs::getInt("level", 0) + 1);
    if (chars.size() > 30) {
        eng::log::error("ERROR IN WORD: #" + m + ", THE WORD CAN'T CONTAIN MORE THAN 30 LETTERS");
        return;
    }
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] == U'/') {
            if (i >= 12)
                eng::log::error("ERROR IN WORD: #" + m +
                                ", YOU JUST CAN ADD AN SLASH '/' BEFORE OF THE LETTER 12 OF YOUR WORD.");
            return;
        }
}

void Game_Controller::OnComplete() {
    if (completed_) return;
    completed_ = true;
    GameState::canPlay = false;
    Tarnwick::Utils::SetLevelData(world, level, eng::json::writeCompact(levelPrefs));
    AdService::Current().Ads_Check();
    const int unlocked = LevelController::GetUnlockLevel(world);
    eng::log::info("unlockedLevel  is " + std::to_string(unlocked));
    // Replaying an earlier level changes neither the unlock nor the "TP" count: with 5 unlocked,
    // solving 3 does nothing here, while solving 5 unlocks 6.
    if (level == unlocked) {
        CUtils::IncreaseStoredCount("TP", 1);
        eng::log::info("we set unlock level!!");
        LevelController::SetUnlockLevel(world, unlocked + 1);
    }
    if (DataManager* store = DataManager::Instance.get(); store && !directory.empty()) {
        LevelInfo entry = store->saveInstance().GetDirectoryState(directory);
        // Counts over all worlds like emojiLevelIndex: leaving world 1, level 40 stores 41, which
        // enterDirectory turns into world 2, level 1.
        entry.currentLevel = emojiLevelIndex + 1;
        store->SaveGameState(entry);
    }
    if (GameState::chosenLevel == kLevelsPerWorld) {
        CUtils::LoadScene(SceneIds::kWorldSelection, true);
    } else {
        // Must be raised before the load, because the next scene's controller reads it in Start.
        GameState::chosenLevel += 1;
        CUtils::LoadScene(SceneIds::kEmojiLevel, true);
    }
}
