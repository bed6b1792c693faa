// GameConfig: the project's identity (maker, team, product, bundle id, version, build number, icon), loaded by
// name from the resource folder. Code makes one only as a copy of another; content loading makes the first.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "ember/render/Texture.h"

#include <string>

namespace Orvane {

class GameConfig : public ember::Asset {
    EMBER_TYPE(GameConfig, ember::Asset)
public:
    static constexpr const char* CONFIGSFILEPATH = "GameConfigs";

    // Content loading makes the asset from nothing, then reads its fields.
    GameConfig() = default;
    GameConfig(const GameConfig& other);

    // Null when the resource folder holds no "GameConfigs" asset.
    static GameConfig* GetGameConfigs();

    const std::string& CompanyName() const { return companyName; }
    const std::string& TeamID() const { return teamID; }
    const std::string& ProductName() const { return productName; }
    const std::string& BundleID() const { return bundleID; }
    const std::string& Version() const { return version; }
    int BuildNo() const { return buildNo; }
    ember::Texture* Icon() const { return icon.Get(); }

private:
    std::string companyName;
    std::string teamID;
    std::string productName;
    std::string bundleID;
    std::string version;
    int buildNo = 0;
    ember::Ref<ember::Texture> icon;
};

} // namespace Orvane
