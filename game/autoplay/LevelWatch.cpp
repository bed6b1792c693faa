#include "game/autoplay/LevelWatch.h"

#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/ui/Image.h"
#include "ember/ui/Text.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace meltfire {

namespace {

struct Screen {
    const ember::GameObject* levelText = nullptr;
    const ember::GameObject* melted = nullptr;
    const ember::GameObject* bar = nullptr;
    const ember::GameObject* balance = nullptr;
    const ember::GameObject* loseText = nullptr;
    bool waiting = false;
    bool wellDone = false;
    bool won = false;
    bool lost = false;
};

Screen Look() {
    Screen screen;
    const ember::GameObject* start = nullptr;
    const ember::GameObject* panel = nullptr;
    const ember::GameObject* wellDone = nullptr;
    const ember::GameObject* won = nullptr;
    const ember::GameObject* lost = nullptr;
    const std::pair<const char*, const ember::GameObject**> named[] = {{"LevelText", &screen.levelText},
                                                                       {"Melted Amount", &screen.melted},
                                                                       {"Melted Bar", &screen.bar},
                                                                       {"Balance", &screen.balance},
                                                                       {"Lose Text", &screen.loseText},
                                                                       {"Start Button", &start},
                                                                       {"Upgrade Panel", &panel},
                                                                       {"Well Done", &wellDone},
                                                                       {"Win UI", &won},
                                                                       {"Lose UI", &lost}};
    ember::World::Current().ForEachObject([&](const ember::GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& [name, slot] : named)
            if (go.name() == name) *slot = &go;
    });
    // Before the start control is tapped the upgrade panel is on show with it.
    screen.waiting = start && panel;
    screen.wellDone = wellDone != nullptr;
    screen.won = won != nullptr;
    screen.lost = lost != nullptr;
    return screen;
}

std::string Label(const ember::GameObject* object) {
    const ember::Text* text = object ? object->GetComponent<ember::Text>() : nullptr;
    return text ? text->text() : std::string();
}

// The first number in a label, or 0.
float Number(const std::string& label) {
    const size_t at = label.find_first_of("0123456789");
    return at == std::string::npos ? 0.0f : std::strtof(label.c_str() + at, nullptr);
}

} // namespace

std::optional<LevelResult> LevelWatch::AfterFrame() {
    const Screen screen = Look();
    if (screen.waiting) {
        playing_ = false;
        return std::nullopt;
    }
    if (!playing_) {
        playing_ = true;
        ended_ = false;
        current_ = LevelResult{};
        current_.level = static_cast<int>(Number(Label(screen.levelText)));
        startedAt_ = ember::Time::timeAsDouble();
    }
    current_.quotaReached = current_.quotaReached || screen.wellDone;
    // The melting labels leave the screen with the boss fight; their last showing counts.
    if (screen.melted) current_.melted = Number(Label(screen.melted));
    // The bar shows the melted share of the quota.
    const ember::Image* bar = screen.bar ? screen.bar->GetComponent<ember::Image>() : nullptr;
    if (bar && bar->fillAmount() > 0) current_.quota = current_.melted / bar->fillAmount();
    if (ended_ || !(screen.won || screen.lost)) return std::nullopt;
    ended_ = true;
    current_.won = screen.won;
    current_.reason = screen.won ? std::string() : Label(screen.loseText);
    current_.balance = Number(Label(screen.balance));
    current_.seconds = ember::Time::timeAsDouble() - startedAt_;
    return current_;
}

} // namespace meltfire
