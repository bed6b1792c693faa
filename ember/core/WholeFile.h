// WholeFile: a file the game writes where the player points it (a screenshot, a replay), whole or not at all. It is
// written beside its place under a temporary name and renamed into it, and only ever onto a regular file or a new
// name: a folder, a device, a FIFO or a link stays as it is, and the write is refused.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ember {

class WholeFile {
public:
    // Why `path` cannot be written ("cannot write 'PATH': it is a folder"), or empty when it can: checked by making
    // and removing a file beside it, the one sure test for root or a read-only disk. Leaves nothing behind.
    static std::string Problem(const std::filesystem::path& path);
    // Throws std::runtime_error with a reason worded as Problem's; the place is then as it was.
    static void Write(const std::filesystem::path& path, std::string_view bytes);
};

} // namespace ember
