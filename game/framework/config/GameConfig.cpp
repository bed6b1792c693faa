/*
 * Names the editor fields of the game's identity asset, copies them one by one into a new asset,
 * and loads the project's asset by its resource name. A field added to the class must be added
 * both to the description and to the copy constructor, since neither picks it up by itself.
 */
#include "game/framework/config/GameConfig.h"

#include "ember/content/Resources.h"

EMBER_DEFINE_TYPE(Orvane::GameConfig)

namespace Orvane {

void GameConfig::Describe(ember::TypeBuilder<GameConfig>& type) {
    EMBER_FIELD(type, Editor, companyName, "the maker's name, part of the game's identity");
    EMBER_FIELD(type, Editor, teamID, "the maker's team id, part of the game's identity");
    EMBER_FIELD(type, Editor, productName, "the game's name as stores show it");
    EMBER_FIELD(type, Editor, bundleID, "the game's package id, as \"com.maker.game\"");
    EMBER_FIELD(type, Editor, version, "the version players see; `meltfire --version` prints it");
    EMBER_FIELD(type, Editor, buildNo, "the build number, counted up with each release");
    EMBER_FIELD(type, Editor, icon, "the game's icon picture");
}

// The copy is a new asset of its own: only the seven fields come across.
GameConfig::GameConfig(const GameConfig& other) : ember::Asset() {
    companyName = other.companyName;
    teamID = other.teamID;
    productName = other.productName;
    bundleID = other.bundleID;
    version = other.version;
    buildNo = other.buildNo;
    // Copies the reference, not the picture, so both configs point at one texture.
    icon = other.icon;
}

GameConfig* GameConfig::GetGameConfigs() { return ember::Resources::Load<GameConfig>(CONFIGSFILEPATH); }

} // namespace Orvane
