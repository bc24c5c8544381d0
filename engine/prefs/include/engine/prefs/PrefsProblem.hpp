// What went wrong with the player's store in this run, for the game to tell the player.
#pragma once

namespace engine {

enum class PrefsProblem {
    // A damaged store or value was kept aside and the game goes on without (some of) it.
    RestoredFromDamaged,
    // The store exists but may not be read; it is left alone and nothing is saved over it.
    Unreadable,
    // A save did not reach storage, or saving was stopped to keep a damaged store that could not be copied.
    SaveFailed,
    // Another running game holds the data folder; this one saves nothing.
    HeldByAnotherGame,
    // The browser's storage is full or refuses to be written.
    StorageFull,
};

} // namespace engine
