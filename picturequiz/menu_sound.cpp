/*
 * Plays named sounds and flips the music and sound switches, keeping each button's look in step.
 * The state lives in MusicManager; the look is only an alpha shifted up or down, so ApplyDims must
 * run once on fresh buttons before the toggles.
 */
#include "picturequiz/menu_sound.h"

#include "engine/ui/image.h"
#include "framework/audio.h"

namespace MenuSound {

namespace {

// The shift is relative: an alpha of 0.8 goes to 0.3 and back to 0.8. Two dims in a row would add
// up.
void moveAlpha(eng::ui::Button* button, float by) {
    if (!button) return;
    if (auto* image = button->node().getComponent<eng::ui::Image>()) {
        eng::Color c = image->color();
        c.a += by;
        image->setColor(c);
    }
}

} // namespace

void Play(std::string_view name) {
    if (MusicManager* mm = MusicManager::Instance()) mm->PlaySound(name);
}

void Dim(eng::ui::Button* button) { moveAlpha(button, -kDimAlpha); }

void ApplyDims(eng::ui::Button* music, eng::ui::Button* sounds) {
    MusicManager* mm = MusicManager::Instance();
    if (!mm) return;
    if (!mm->isMusic) Dim(music);
    if (!mm->isSounds) Dim(sounds);
}

void ToggleMusic(eng::ui::Button* music) {
    MusicManager* mm = MusicManager::Instance();
    if (!mm) return;
    const bool on = !mm->isMusic;
    mm->SetMusic(on);
    // The second switch is skipped when there is no scene music.
    if (Music* scene = Music::instance.get()) scene->SetEnabled(on, true);
    moveAlpha(music, on ? kDimAlpha : -kDimAlpha);
}

void ToggleSounds(eng::ui::Button* sounds) {
    MusicManager* mm = MusicManager::Instance();
    if (!mm) return;
    const bool on = !mm->isSounds;
    mm->SetSound(on);
    moveAlpha(sounds, on ? kDimAlpha : -kDimAlpha);
}

} // namespace MenuSound
