#pragma once
// Every scene of the game by build index and name. Scene changes go by index (through
// CUtils::LoadScene), except the thank-you scene of the rating flow, which is loaded by name;
// the names are also what scripts and the entry counters see. Nothing else in the game writes a
// scene number: a scene that moves moves here, and the registration in the app follows.
//
// Index 0 is the scene the engine opens at start. Index 8 is free; the gallery sits far
// from the game's own so no jump set up for the game can reach it.
namespace SceneIds {

inline constexpr int kStartMenu = 0;
inline constexpr const char* kStartMenuName = "StartMenu";
// The picture level: a directory's next picture (1) and the emoji quiz's next level (4).
inline constexpr int kPictureLevel = 1;
inline constexpr int kEmojiLevel = 4;
inline constexpr const char* kPictureLevelName = "PictureLevel";
inline constexpr int kWorldSelection = 2;
inline constexpr const char* kWorldSelectionName = "WorldSelection";
inline constexpr int kLevelSelection = 3;
inline constexpr const char* kLevelSelectionName = "LevelSelection";
inline constexpr int kWordGame = 5;
inline constexpr const char* kWordGameName = "WordGame";
inline constexpr int kHexaPuzzle = 6;
inline constexpr const char* kHexaPuzzleName = "HexaPuzzle";
// The level maker of the tile puzzle, in development builds only.
inline constexpr int kLevelMaker = 7;
inline constexpr const char* kLevelMakerName = "LevelMaker";
inline constexpr int kRateFeedback = 9;
inline constexpr const char* kRateFeedbackName = "RateFeedback";
inline constexpr int kLockedWorld = 10;
inline constexpr const char* kLockedWorldName = "LockedWorld";
// Loaded by name only; it has no build index of its own.
inline constexpr int kNoIndex = -1;
inline constexpr const char* kBadReviewName = "BadReviewHandlerScene";
// The framework gallery (`--scene-gallery`).
inline constexpr int kGallery = 90;
inline constexpr const char* kGalleryName = "Gallery";

} // namespace SceneIds
