// The system's character map program, which a text edit's context menu opens so that the
// user can pick a character and paste it.
//
// On Windows it is charmap.exe in the system folder, started on its own (not waited for).
// Other systems have no program that every installation carries, so there is none there:
// CharacterMapProgram answers nothing and the edit hides the menu item. Any thread.
#pragma once

#include <filesystem>
#include <optional>

namespace quillon::platform {

// The program's file, when the system has it.
std::optional<std::filesystem::path> CharacterMapProgram();
// Starts it; false when there is none or it did not start.
bool StartCharacterMap();

} // namespace quillon::platform
