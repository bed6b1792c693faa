// A content tree in a temporary folder that is the content root while the helper lives: tests write files into it
// and load data assets from it the way the game does.
#pragma once

#include "ember/content/ContentLoader.h"
#include "ember/reflect/ContentRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

class ContentFolder {
public:
    explicit ContentFolder(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("meltfire-" + name + "-" + std::to_string(::getpid()))),
          previousRoot_(ember::ContentRoot::Get()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        ember::ContentRoot::Set(root_);
    }
    ~ContentFolder() {
        ember::ContentRoot::Set(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file, std::ios::binary) << text;
    }

    // Expects a clean load.
    template <class T> T& Load(const std::string& path) const {
        ember::ContentLoader loader(root_);
        T* loaded = dynamic_cast<T*>(loader.LoadAsset(path));
        EXPECT_EQ(loader.errors(), std::vector<std::string>{});
        if (!loaded) throw std::runtime_error("no " + T::StaticType().Name() + " at " + path);
        return *loaded;
    }

    // The errors of loading one asset.
    std::vector<std::string> LoadErrors(const std::string& path) const {
        ember::ContentLoader loader(root_);
        loader.LoadAsset(path);
        return loader.errors();
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

} // namespace testing_support
