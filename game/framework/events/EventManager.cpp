/*
 * Registers the five level lists with the process state, giving it one call that empties them all
 * and one that reports their sizes.
 */
#include "game/framework/events/EventManager.h"

#include "ember/core/ProcessState.h"

#include <string>

namespace {
using Orvane::Core::EventManager;
const bool registered = ember::ProcessState::Register(
    {"level events",
     [] {
         EventManager::LevelStarted.Clear();
         EventManager::LevelSuccessed.Clear();
         EventManager::LevelFailed.Clear();
         EventManager::EnteredNextLevel.Clear();
         EventManager::NextLevelCreated.Clear();
     },
     [] {
         std::string text;
         // Counts follow the order of this list: one start handler and two fail handlers read "1 0
         // 2 0 0 handlers".
         for (const auto* event :
              {&EventManager::LevelStarted, &EventManager::LevelSuccessed, &EventManager::LevelFailed,
               &EventManager::EnteredNextLevel, &EventManager::NextLevelCreated})
             text += std::to_string(event->Count()) + " ";
         return text + "handlers";
     }});
} // namespace

EMBER_DEFINE_TYPE(Orvane::Core::EventManager)

void Orvane::Core::EventManager::Describe(ember::TypeBuilder<EventManager>&) {}
