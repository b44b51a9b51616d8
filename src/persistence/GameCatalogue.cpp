#include "persistence/GameCatalogue.h"

namespace reef {

namespace {
GameCatalogue& Slot() {
    static GameCatalogue catalogue;
    return catalogue;
}
}  // namespace

const GameCatalogue& GameCatalogue::Current() { return Slot(); }
void GameCatalogue::SetCurrent(GameCatalogue catalogue) { Slot() = std::move(catalogue); }

}  // namespace reef
