// The level editor's run (`meltfire edit`): opens a level of the game scene's catalogue in a window of its own,
// and plays it, as it stands, in a game window of its own when asked, coming back to the edits when that closes.
// Returns the process exit code.
#pragma once

#include "app/Options.h"

#include <filesystem>

int RunEditor(const Options& options, const std::filesystem::path& content);
