#pragma once
// The puzzle scene's registry of templates, containers and piece sprites, set up by the scene
// builder; the board and the pieces take everything they create from here.
#include <vector>

#include "engine/core/node.h"
#include "engine/render/sprite.h"

class MonoUtils : public eng::Component {
    ENG_COMPONENT(MonoUtils, "TilePuzzle.MonoUtils")
public:
    static eng::Ref<MonoUtils> instance;

    // Field slot, the layer under every field cell, tray cell, a piece tile's shadow, stone,
    // piece tile; each a UI image of one cell's size carrying a Tile.
    eng::Template tile_background;
    eng::Template tile_background2;
    eng::Template tile_background_bottom;
    eng::Template tile_shadow;
    eng::Template tile_stone;
    eng::Template tile_normal;
    // A piece: a Piece on a UI node with a "Shadows" child. The level maker sets its own.
    eng::Template piece;
    eng::Template piece2;

    eng::Ref<eng::Node> dragRegion;
    eng::Ref<eng::Node> bottomRegion;
    eng::Ref<eng::Node> pieceRegion;
    eng::Ref<eng::Node> hintPiecesTransform;
    eng::Ref<eng::Node> backgroundTilesTransform;
    eng::Ref<eng::Node> piecesTransform;
    eng::Ref<eng::Node> piecesBottomTransform;
    eng::Ref<eng::Node> bottomRegionBGTransform;
    eng::Ref<eng::Node> highlightsTransform;

    // Indexed by piece id (modulo the count, so a level with more pieces than colours still
    // draws every piece).
    std::vector<eng::SpritePtr> tileSprites;
    eng::SpritePtr SpriteFor(int id) const;

    void onCreate() override;
    void onDestroy() override;
};
