// ContentRoot: where the content tree lives, for assets that name files of their own (audio clips). Set by the
// content loader when it reads a tree's project settings.
#pragma once

#include <filesystem>

namespace ember {

class ContentRoot {
public:
    static const std::filesystem::path& Get() { return root_; }
    static void Set(std::filesystem::path root) { root_ = std::move(root); }

private:
    static inline std::filesystem::path root_ = "content";
};

} // namespace ember
