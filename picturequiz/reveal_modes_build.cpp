/*
 * Assembles the reveal components on a picture node and the small templates they copy at run time.
 * The templates are built in code by the functions at the top; AddDormantRevealModes hands them to
 * the components and leaves each mode idle until it is started. It works on the node it is given,
 * reusing a box collider or grid layout already there, but it adds the mode components without
 * looking for earlier ones, so it should run once for a picture.
 */
#include "picturequiz/reveal_modes_build.h"

#include <memory>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/theme.h"
#include "framework/ui_build.h"
#include "picturequiz/aim_handler.h"
#include "picturequiz/ballance_hint.h"
#include "picturequiz/erasure_manager.h"
#include "picturequiz/image_text_manager.h"
#include "picturequiz/pixel_manager.h"
#include "picturequiz/planks_manager.h"
#include "picturequiz/zoom_manager.h"

namespace {

// The button comes without a click action; PlanksManager::Setup binds one to each copy and also
// adds the box collider.
eng::Template PlankTemplate() {
    return eng::Template("Plank", [](eng::Node& root) {
        root.makeUIRect();
        UiBuild::AddImage(&root, eng::Color{0.55f, 0.36f, 0.18f, 1});
        root.addComponent<eng::ui::Button>();
    });
}

// One burst of 24 particles that live 0.9 s at most, well within the 2 s after which HitPlank
// destroys the puff. No start colour is set here because PlanksManager::Setup patches it into the
// template.
eng::Template PuffTemplate() {
    return eng::Template("Puff", [](eng::Node& root) {
        auto* ps = root.addComponent<eng::ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 24}};
        ps->shape = eng::ParticleShape::Circle;
        ps->startLifetime = eng::MinMaxRange(0.4f, 0.9f);
        ps->startSpeed = eng::MinMaxRange(80, 220);
        ps->startSize = eng::MinMaxRange(18, 34);
        ps->alphaFadeOverLifetime = true;
    });
}

eng::Template AimTemplate() {
    return eng::Template("Aim", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({90, 90});
        auto* image = root.addComponent<eng::ui::Image>();
        image->setSprite(Theme::Circle());
        image->setColor(eng::Color{0.9f, 0.15f, 0.15f, 0.85f});
        // The aim moves over the picture, which may itself be the aim button, so it must not catch
        // the tap that shoots.
        image->raycastTarget = false;
        root.addComponent<AimHandler>();
    });
}

eng::Template SpatulaTemplate() {
    return eng::Template("Spatula", [](eng::Node& root) {
        root.makeUIRect();
        root.setSizeDelta({70, 70});
        auto* image = root.addComponent<eng::ui::Image>();
        image->setSprite(Theme::Circle());
        image->setColor(Theme::kPanelShade);
        // Keeps the scraper from catching the touches meant for what lies under it.
        image->raycastTarget = false;
    });
}

// Unlike the puff, the flakes get their colour here, and gravity pulls them down after the burst.
eng::Template HuskTemplate() {
    return eng::Template("Husk", [](eng::Node& root) {
        auto* ps = root.addComponent<eng::ParticleSystem>();
        ps->loop = false;
        ps->duration = 0.3f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 8}};
        ps->shape = eng::ParticleShape::Cone;
        ps->startLifetime = eng::MinMaxRange(0.3f, 0.6f);
        ps->startSpeed = eng::MinMaxRange(60, 160);
        ps->startSize = eng::MinMaxRange(8, 16);
        ps->gravity = 400;
        ps->startColor = Theme::kPanelShade;
        root.addComponent<HuskHandler>();
    });
}

} // namespace

void AddDormantRevealModes(eng::Node& taskImage) {
    auto* box = taskImage.getComponent<eng::phys::BoxCollider2D>();
    if (!box) box = taskImage.addComponent<eng::phys::BoxCollider2D>();
    box->setEnabled(false);
    // A grid layout already on the picture is left in the state it is in; only a new one is
    // switched off.
    if (!taskImage.getComponent<eng::ui::GridLayoutGroup>()) taskImage.addComponent<eng::ui::GridLayoutGroup>()->setEnabled(false);

    auto* pixel = taskImage.addComponent<PixelManager>();
    // A new material for each picture, so the grid counts PixelManager writes into it do not show
    // on another picture.
    pixel->pixelMaterial = std::make_shared<eng::Material>("pixelate");
    pixel->setEnabled(false);

    taskImage.addComponent<ZoomManager>()->setEnabled(false);

    auto* erasure = taskImage.addComponent<ErasureManager>();
    erasure->maskMaterial = std::make_shared<eng::Material>("alphaMask");
    erasure->spatulaTemplate = SpatulaTemplate();
    erasure->huskTemplate = HuskTemplate();
    erasure->setEnabled(false);

    // Not disabled like the modes above, since StartRevealMode only calls its OnStart and never
    // enables it. Until an aim is started its onUpdate does nothing.
    auto* planks = taskImage.addComponent<PlanksManager>();
    planks->plankTemplate = PlankTemplate();
    planks->aimTemplate = AimTemplate();
    planks->puffTemplate = PuffTemplate();

    // Created before the loop at the end, so the caption is also marked to be ignored by the grid
    // layout.
    eng::Node* caption = eng::Node::createUI("ImageText", &taskImage);
    UiBuild::Pin(caption, {0.5f, 0}, {0, 50}, {900, 90});
    UiBuild::AddImage(caption, eng::Color{0, 0, 0, 0.45f})->raycastTarget = false;
    eng::ui::Text* text = UiBuild::AddText(caption, "", Theme::kFontBody, Theme::kTextOnColour);
    text->raycastTarget = false;
    caption->setActive(false);
    auto* imageText = taskImage.addComponent<ImageTextManager>();
    imageText->textArea = caption;
    imageText->text = text;

    taskImage.addComponent<BallanceHint>();

    // Only planks are laid out by the picture's grid; what the picture already shows stays put.
    for (eng::Node* child : taskImage.children())
        if (!child->getComponent<eng::ui::LayoutElement>()) child->addComponent<eng::ui::LayoutElement>()->ignoreLayout = true;
}
