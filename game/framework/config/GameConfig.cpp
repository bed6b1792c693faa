#include "game/framework/config/GameConfig.h"

#include "ember/content/Resources.h"

EMBER_DEFINE_TYPE(Orvane::GameConfig)

namespace Orvane {

void GameConfig::Describe(ember::TypeBuilder<GameConfig>& type) {
    type.Editor("companyName", &GameConfig::companyName, "the maker's name, part of the game's identity")
        .Editor("teamID", &GameConfig::teamID, "the maker's team id, part of the game's identity")
        .Editor("productName", &GameConfig::productName, "the game's name as stores show it")
        .Editor("bundleID", &GameConfig::bundleID, "the game's package id, as \"com.maker.game\"")
        .Editor("version", &GameConfig::version, "the version players see; `meltfire --version` prints it")
        .Editor("buildNo", &GameConfig::buildNo, "the build number, counted up with each release")
        .Editor("icon", &GameConfig::icon, "the game's icon picture");
}

// The copy is a new asset of its own: only the seven fields come across.
GameConfig::GameConfig(const GameConfig& other) : ember::Asset() {
    companyName = other.companyName;
    teamID = other.teamID;
    productName = other.productName;
    bundleID = other.bundleID;
    version = other.version;
    buildNo = other.buildNo;
    icon = other.icon;
}

GameConfig* GameConfig::GetGameConfigs() { return ember::Resources::Load<GameConfig>(CONFIGSFILEPATH); }

} // namespace Orvane
