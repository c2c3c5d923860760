/*
 * Shows the caption that LevelManager::Initialize must have filled in before OnStart is called.
 */
#include "picturequiz/image_text_manager.h"

#include "picturequiz/level_manager.h"

void ImageTextManager::OnStart() {
    if (eng::Node* area = textArea.get()) area->setActive(true);
    if (eng::ui::Text* t = text.get()) t->setText(LevelManager::imageText);
}
