// ContentRoot: where the content tree lives, for assets that name files of their own (audio clips, glTF meshes). Set by
// the content loader when it reads a tree's project settings.
#pragma once

#include <filesystem>

namespace ember {

class ContentRoot {
public:
    static const std::filesystem::path& Get() { return root_; }
    static void Set(std::filesystem::path root) { root_ = std::move(root); }
    // Whether a path that content names stays inside the tree: relative, and never climbing out with "..".
    static bool IsInsideTree(const std::filesystem::path& path) {
        if (path.has_root_path()) return false;
        for (const std::filesystem::path& part : path)
            if (part == "..") return false;
        return true;
    }

private:
    static inline std::filesystem::path root_ = "content";
};

} // namespace ember
