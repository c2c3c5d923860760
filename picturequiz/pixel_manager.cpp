/*
 * Animates the cell count of a pixelating material through coroutines, one for each step paid with
 * coins. Enabling runs the set-up once, guarded by setUp_; a click then pays, starts RevealImage
 * and raises openedPics. The coroutine looks that count up in arrayOfValues to choose its stages,
 * and the grid is written through SetPixelGrid.
 */
#include "picturequiz/pixel_manager.h"

#include <cstdlib>

#include "engine/util/log.h"
#include "picturequiz/word_game_coins.h"

void PixelManager::onEnable() {
    if (!setUp_) OnStart();
}

void PixelManager::OnStart() {
    setUp_ = true;
    animationSpeed = 0;
    pixelateFirst = 16;
    pixelateSecond = 22;
    pixelateThird = 35;
    finalImage = 50;
    arrayOfValues = {pixelateFirst, pixelateSecond, pixelateThird, finalImage};
    taskImage = node().getComponent<eng::ui::Image>();
    // The material has to be on the image before the SetPixelGrid call below, which does nothing
    // for an image without one.
    if (eng::ui::Image* image = taskImage.get()) image->material = pixelMaterial;
    openedPics = 0;
    SetPixelGrid(pixelateFirst);
    if (eng::ui::Button* button = pixelateButton.get()) button->setInteractable(true);
}

void PixelManager::SetPixelGrid(int grid) {
    eng::ui::Image* image = taskImage.get();
    if (!image || !image->material) return;
    image->material->setFloat("_PixelCountU", float(grid));
    image->material->setFloat("_PixelCountV", float(grid));
}

void PixelManager::StartPixel() {
    eng::log::info("we in pixelate");
    if (!WordGameCoins::Pay(WordGameCoins::kRevealStepPrice)) return;
    eng::log::info("enough coins");
    startRoutine(RevealImage(0));
    if (eng::ui::Button* button = pixelateButton.get()) button->setInteractable(openedPics != 2);
    ++openedPics;
}

eng::Routine PixelManager::RevealImage(float) {
    co_await eng::wait(double(animationSpeed));
    // The count already includes this step; a fourth cannot be bought, but stay in the table.
    const int n = openedPics < 1 ? 1 : (openedPics > 3 ? 3 : openedPics);
    const int target = arrayOfValues[size_t(n)];
    const int d = std::abs(arrayOfValues[size_t(n)] - arrayOfValues[size_t(n - 1)]);
    SetPixelGrid(target - 1);
    for (int i = 2; i <= 9; ++i) {
        co_await eng::wait(double(animationSpeed));
        SetPixelGrid(target - i);
    }
    // Step 1 has target 22 and d = 6: the grid falls from 21 to 13 above, then the 15 changes
    // below take it from 14 to 28. The test on d avoids dividing by zero when two stages are
    // equal.
    const double delay = d > 0 ? double(animationSpeed) / 0.2 / double(d) : 0.0;
    for (int i = 1; i <= d + 9; ++i) {
        co_await eng::wait(delay);
        SetPixelGrid(target + i - 9);
    }
}
