#pragma once
// The one object that carries the picture quiz's data store, with the game's configuration:
// the prices, the start balance and the language list of the shipped content. Every scene that
// needs the store asks for it here; the first request makes it and later ones get the living
// store (it survives scene loads).
//
// The language list is the streaming asset "languages.json" (an array of names), else just
// "English"; a name that could not be a file name is dropped with a warning.
#include <string>
#include <vector>

#include "picturequiz/data_manager.h"

namespace DataManagerNode {

inline constexpr const char* kNodeName = "DataManager";

std::vector<std::string> ShippedLanguages();
void ConfigureShipped(DataManager& store);
// The living store, or a new configured one. Called from a scene builder, the new store is
// created with the scene; called while the game runs, at once.
DataManager* Ensure();

} // namespace DataManagerNode
