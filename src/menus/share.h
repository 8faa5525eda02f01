#pragma once
// Sharing the game's store listing through the Android share system.
#include <string>

// The address of the game's store page: the store host, "/store/apps/details?id=" and the package
// identifier the platform reports.
std::string StoreListingAddress();
// Sends a plain-text share intent with the game's title and its store address. Off Android it only
// writes "Share button works in Android" to the log.
void ShareStoreListing();
