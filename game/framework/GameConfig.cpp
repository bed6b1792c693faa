/*
 * Describes the project identity asset to the editor, copies it field by field and loads it by its
 * fixed resource name.
 */
#include "game/framework/GameConfig.h"

#include "ember/content/Resources.h"

EMBER_DEFINE_TYPE(Orvane::GameConfig)

namespace Orvane {

void GameConfig::Describe(ember::TypeBuilder<GameConfig>& type) {
    type.Editor("companyName", &GameConfig::companyName)
        .Editor("teamID", &GameConfig::teamID)
        .Editor("productName", &GameConfig::productName)
        .Editor("bundleID", &GameConfig::bundleID)
        .Editor("version", &GameConfig::version)
        .Editor("buildNo", &GameConfig::buildNo)
        .Editor("icon", &GameConfig::icon);
}

// The copy is a new asset of its own: only the seven fields come across.
GameConfig::GameConfig(const GameConfig& other) : ember::Asset() {
    // The copy is written out by hand, so a field added to the class must be added here and in
    // Describe; a forgotten one would silently keep its default in every copy.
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
