#pragma once
// A database file of an older version is brought up to date before the
// program starts. For a large file that takes a while, so a window shows how
// far it has come, and the upgrade runs on a thread of its own so that the
// window keeps being drawn.

#include <string>

namespace arvelo {

// Upgrades the file at the path when it needs it, and returns when that is
// done; a failure is raised here as the StorageError it was. A file that
// needs no upgrade returns at once, without a window.
void upgradeWithProgress(const std::string& path);

}  // namespace arvelo
