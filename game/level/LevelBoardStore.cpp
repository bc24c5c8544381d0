/*
 * Turns a board in play into one line of text under a single preference key, and back. Save
 * gathers the level, start digest, aid counts and board, and Write joins them; Take has Read parse
 * and check the text, then compares level and digest with those the caller expects. A record that
 * fails any check is deleted with a warning, so the caller gets either a usable board or nothing.
 * Without a current preference store, Save, Forget and Take do nothing.
 */
#include "game/level/LevelBoardStore.hpp"

#include "game/level/LevelView.hpp"
#include "game/managers/GameDataManager.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/prefs/PrefsStore.hpp>

#include <board/BoardRecord.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace Game::Level {

namespace {

// Must change whenever the field layout does, or Read would take older text for the new form.
constexpr std::string_view Version = "v1";

// The next ';'-separated field of `text`, which must begin with `name=`.
bool TakeField(std::string_view& text, std::string_view name, std::string_view& value)
{
    // Requiring '=' right after the name keeps a longer name with the same beginning from
    // matching. On failure `text` is left as it was; on success it starts at the next field.
    if (text.substr(0, name.size()) != name || text.size() <= name.size() || text[name.size()] != '=') {
        return false;
    }
    text.remove_prefix(name.size() + 1);
    const std::size_t end = text.find(';');
    value = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
}

bool TakeInt(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12a", an empty text, an overflowing value and "-1" are all
    // refused. `value` may already be overwritten on refusal.
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

} // namespace

std::string LevelBoardStore::Digest(const solver::Board& start)
{
    // FNV-1a over the board's text form: any change to what the level lays out changes it.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : solver::BoardRecord::Write(start)) {
        // Without the cast, a char above 127 would be sign-extended where char is signed, giving
        // another digest there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits, zero-padded, plus the terminator; Read relies on this fixed length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string LevelBoardStore::Write(const Saved& saved)
{
    return std::string(Version) + ";level=" + std::to_string(saved.level) + ";digest=" + saved.digest +
           ";stepbacks=" + std::to_string(saved.stepBacks) + ";pillars=" + std::to_string(saved.addedPillars) +
           ";board=" + solver::BoardRecord::Write(saved.board);
}

std::optional<LevelBoardStore::Saved> LevelBoardStore::Read(std::string_view text, std::string* why)
{
    auto refuse = [why](std::string reason) -> std::optional<Saved> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    // The ';' is part of the comparison, so "v10;" is not taken for "v1;".
    if (text.substr(0, Version.size() + 1) != std::string(Version) + ";") {
        return refuse("it is not of version " + std::string(Version));
    }
    text.remove_prefix(Version.size() + 1);
    Saved saved;
    std::string_view level, digest, stepBacks, pillars, board;
    // Each call consumes its field, so the order here must match the one in Write.
    if (!TakeField(text, "level", level) || !TakeField(text, "digest", digest) ||
        !TakeField(text, "stepbacks", stepBacks) || !TakeField(text, "pillars", pillars)) {
        return refuse("its fields are not level, digest, stepbacks, pillars, board");
    }
    // The board comes last and holds no ';'.
    if (text.substr(0, 6) != "board=") {
        return refuse("it has no board");
    }
    board = text.substr(6);
    // Levels start at 1, while both aid counts may be 0. Only the digest's length is checked here;
    // Take compares its content.
    if (!TakeInt(level, saved.level) || saved.level < 1 || !TakeInt(stepBacks, saved.stepBacks) ||
        !TakeInt(pillars, saved.addedPillars) || digest.size() != 16) {
        return refuse("its level, digest or aid counts are not numbers the game writes");
    }
    saved.digest = std::string(digest);
    std::string boardWhy;
    std::optional<solver::Board> read = solver::BoardRecord::Read(board, &boardWhy);
    if (!read) {
        return refuse("its board is damaged: " + boardWhy);
    }
    // Every step must take back on the board as kept, or a step back in play would find nothing to undo.
    solver::Board back = *read;
    // Done on a copy, since stepping back uses up the history that the returned board must keep.
    while (!back.history.empty()) {
        if (!back.StepBack()) {
            return refuse("its step history does not lead back from its board");
        }
    }
    saved.board = std::move(*read);
    return saved;
}

void LevelBoardStore::Save(const LevelView& view)
{
    if (!engine::PrefsStore::HasCurrent()) {
        return;
    }
    const GameDataManager& data = GameDataManager::Instance();
    Saved saved;
    saved.level = view.KeptLevel();
    saved.digest = view.StartDigest();
    // The counts come from the shared game data, not from the view, so they must still belong to
    // this level when Save is called.
    saved.stepBacks = data.StepBackClickCount;
    saved.addedPillars = data.AddPillarClickCount;
    saved.board = view.Board();
    engine::PrefsStore& store = engine::PrefsStore::Current();
    store.SetString(Key, Write(saved));
    store.Save();
}

void LevelBoardStore::Forget()
{
    if (!engine::PrefsStore::HasCurrent()) {
        return;
    }
    engine::PrefsStore& store = engine::PrefsStore::Current();
    if (store.HasKey(Key)) {
        store.DeleteKey(Key);
        store.Save();
    }
}

std::optional<LevelBoardStore::Saved> LevelBoardStore::Take(int level, std::string_view digest)
{
    if (!engine::PrefsStore::HasCurrent()) {
        return std::nullopt;
    }
    engine::PrefsStore& store = engine::PrefsStore::Current();
    if (!store.HasKey(Key)) {
        return std::nullopt;
    }
    std::string why;
    std::optional<Saved> saved = Read(store.GetString(Key), &why);
    // If Read failed, `saved` is empty and `why` already holds its reason, so neither branch
    // overwrites it.
    if (saved && saved->level != level) {
        why = "it belongs to level " + std::to_string(saved->level);
        saved.reset();
    } else if (saved && saved->digest != digest) {
        why = "the level file changed since it was kept";
        saved.reset();
    }
    if (!saved) {
        engine::EngineLog::Warning("The kept board of level " + std::to_string(level) + " is dropped (" + why +
                                   "); the level starts afresh");
        store.DeleteKey(Key);
        store.Save();
    }
    // A record that passes stays in the store after being taken; only Forget, or a later Take that
    // refuses it, deletes it.
    return saved;
}

} // namespace Game::Level
