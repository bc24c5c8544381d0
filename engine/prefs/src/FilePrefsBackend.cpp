/*
 * Keeps the store as one file in a data folder and replaces it whole on a save: the encoded text
 * goes to a temporary file beside it, is flushed, and is then renamed over the old one, so a kill
 * leaves the old text or the new, not a mixture. Load first tries to lock the folder, then clears
 * leftover temporary files, and moves a damaged store aside. Two flags carry bad news from there
 * to later saves: _lockedOut when another game holds the folder, _keepStored when the stored file
 * must stay untouched. Either one makes Store return false before it writes.
 */
#include "engine/prefs/FilePrefsBackend.hpp"

#include "PrefsCodec.hpp"

#include <engine/base/EngineLog.hpp>
#include <engine/prefs/PosixFileSystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace engine {
namespace {

// An empty variable counts as unset: with HOME set to "", DefaultFolder goes on to its last
// fallback.
const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The stamp resolves to one second, so two copies made within the same second get the same one;
// callers add a number to tell them apart.
std::string UtcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// Shared by the code that creates temporary files and the code that clears them, so both agree on
// the name: "prefs.json" gives "prefs.json.tmp-", to which CreateTemp adds a unique ending.
std::string TempPrefix(const std::string& fileName)
{
    return fileName + ".tmp-";
}

} // namespace

FilePrefsBackend::FilePrefsBackend(FilePrefsSettings settings, std::shared_ptr<PrefsFileSystem> files)
    : _settings(std::move(settings)), _files(files ? std::move(files) : std::make_shared<PosixFileSystem>())
{
    _folder = _settings.folder.empty() ? DefaultFolder() : _settings.folder;
    // "/data//" becomes "/data", so joined paths get a single slash; the size test keeps a lone
    // "/" from becoming empty.
    while (_folder.size() > 1 && _folder.back() == '/') {
        _folder.pop_back();
    }
    _path = _folder + "/" + _settings.fileName;
    // With a chunk of 0 the write loop in Store would stay at offset 0 for ever.
    _settings.writeChunkBytes = std::max<std::size_t>(_settings.writeChunkBytes, 1);
}

FilePrefsBackend::~FilePrefsBackend()
{
    if (_lock != NoLock) {
        _files->Unlock(_lock);
    }
}

std::string FilePrefsBackend::DefaultFolder()
{
    if (const char* dir = NonEmptyEnv("GLIMMERSTACK_DATA_DIR")) {
        return dir;
    }
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/glimmerstack";
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return std::string(home) + "/.local/share/glimmerstack";
    }
    // With no usable variable the folder is relative to the working directory.
    return "glimmerstack";
}

// Load and Store both call this. Holding the lock and being locked out are both final; after a
// failed attempt neither is set, so the next save tries again.
void FilePrefsBackend::TakeFolderLock()
{
    if (_lock != NoLock || _lockedOut) {
        return;
    }
    // Nothing reaches the disk before the first save, not even the folder: a first start locks it then.
    // A folder path that is no folder is the save's to report.
    if (!_files->Exists(_folder) || !_files->MakeFolders(_folder)) {
        return;
    }
    std::string error;
    switch (_files->LockExclusive(LockPath(), _lock, error)) {
    case PrefsFileSystem::LockStatus::Locked:
        return;
    case PrefsFileSystem::LockStatus::HeldElsewhere:
        _lockedOut = true;
        _lock = NoLock;
        NoteProblem(PrefsProblem::HeldByAnotherGame);
        EngineLog::Error("PrefsStore: another running game is using the data folder \"" + _folder +
                         "\"; this game reads its store but saves nothing (close the other game to keep progress)");
        return;
    case PrefsFileSystem::LockStatus::Failed:
        // A folder without locks (read-only, or a file system that has none) still plays and saves as before.
        _lock = NoLock;
        EngineLog::Warning("PrefsStore: cannot lock the data folder \"" + _folder + "\": " + error);
        return;
    }
}

PrefsEntries FilePrefsBackend::Load()
{
    // The lock comes before the cleanup: without it, RemoveLeftoverTemps could delete the
    // temporary file another game is writing at that moment.
    TakeFolderLock();
    if (_lockedOut) {
        // The other game owns the folder: its temporary files and any damage are its own to handle.
        const auto read = _files->Read(_path);
        PrefsEntries entries;
        std::string reason;
        if (read.status == PrefsFileSystem::ReadStatus::Read && PrefsCodec::Decode(read.contents, entries, reason)) {
            return entries;
        }
        // A fresh empty set, because a failed Decode may leave some values in entries.
        return {};
    }
    RemoveLeftoverTemps();
    PrefsEntries entries;
    // A store far too large is refused before it is read into memory.
    if (const auto size = _files->RegularFileSize(_path); size && *size > _settings.maxStoreBytes) {
        MoveAside(TooLarge(*size));
        return entries;
    }
    const auto read = _files->Read(_path);
    // A missing file is an ordinary first start, so no problem is noted.
    if (read.status == PrefsFileSystem::ReadStatus::Missing) {
        return entries;
    }
    if (read.status == PrefsFileSystem::ReadStatus::Denied) {
        // Not damaged: moving it aside would lose it to a player who only has to give the game access again.
        _keepStored = true;
        NoteProblem(PrefsProblem::Unreadable);
        EngineLog::Error("PrefsStore: \"" + _path + "\" cannot be read: " + read.error +
                         "; left it in place, starting empty and saving nothing over it");
        return entries;
    }
    if (read.status == PrefsFileSystem::ReadStatus::Failed) {
        MoveAside("cannot be read: " + read.error);
        return entries;
    }
    // Checked again on what was really read: the file may have grown since its size was taken, or
    // no size was given.
    if (read.contents.size() > _settings.maxStoreBytes) {
        MoveAside(TooLarge(read.contents.size()));
        return entries;
    }
    std::string reason;
    if (!PrefsCodec::Decode(read.contents, entries, reason)) {
        MoveAside("cannot be parsed: " + reason);
        return {};
    }
    return entries;
}

// Any failure up to the rename leaves the old store as it was. A failed folder flush also returns
// false, though the new store already has its name by then.
bool FilePrefsBackend::Store(const PrefsEntries& entries)
{
    if (_lockedOut || _keepStored) {
        return false; // Said once; writing would overwrite the other game's progress or the kept store.
    }
    const std::string text = PrefsCodec::Encode(entries);
    // The folder must exist before TakeFolderLock, which returns without locking when there is
    // none. On a first start this is where the lock is really taken.
    if (auto made = _files->MakeFolders(_folder); !made) {
        return Fail("creating the folder", made.error);
    }
    TakeFolderLock();
    if (_lockedOut) {
        return false;
    }
    std::string tempPath;
    PrefsFileSystem::Handle handle = -1;
    // Created in the store's own folder because a rename replaces the target in one step only
    // within a file system.
    if (auto created = _files->CreateTemp(_folder + "/" + TempPrefix(_settings.fileName), tempPath, handle); !created) {
        return Fail("creating a temporary file", created.error);
    }
    // Removes the temporary file and reports the step. Pass open as false once Close has been
    // tried: the handle must not be closed twice.
    const auto abandon = [&](const std::string& step, const std::string& error, bool open) {
        if (open) {
            _files->Close(handle);
        }
        _files->Remove(tempPath);
        return Fail(step + " \"" + tempPath + "\"", error);
    };
    // With 10000 bytes of text and chunks of 4096 this writes 4096, 4096 and 1808 bytes; substr
    // cuts the last chunk short.
    for (std::size_t at = 0; at < text.size(); at += _settings.writeChunkBytes) {
        if (auto written = _files->Write(handle, std::string_view(text).substr(at, _settings.writeChunkBytes));
            !written) {
            return abandon("writing", written.error, true);
        }
    }
    // The contents must be durable before the rename, or a power loss could leave the store's name
    // on an incomplete file.
    if (auto flushed = _files->Flush(handle); !flushed) {
        return abandon("flushing", flushed.error, true);
    }
    if (auto closed = _files->Close(handle); !closed) {
        return abandon("closing", closed.error, false);
    }
    if (auto renamed = _files->Rename(tempPath, _path); !renamed) {
        return abandon("renaming", renamed.error, false);
    }
    // The rename is an entry in the folder, which flushing the file itself does not cover.
    if (auto flushed = _files->FlushFolder(_folder); !flushed) {
        return Fail("flushing the folder (the new store may not survive a power loss)", flushed.error);
    }
    return true;
}

void FilePrefsBackend::RemoveLeftoverTemps()
{
    const std::string prefix = TempPrefix(_settings.fileName);
    for (const auto& name : _files->List(_folder)) {
        // Something must follow the prefix; a file named exactly like the prefix is left alone.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            const std::string path = _folder + "/" + name;
            if (auto removed = _files->Remove(path); removed) {
                EngineLog::Warning("PrefsStore: removed \"" + path + "\", left over from an interrupted save");
            } else {
                EngineLog::Warning("PrefsStore: could not remove \"" + path +
                                   "\", left over from an interrupted save: " + removed.error);
            }
        }
    }
}

// Saves contents as a new file beside the store and returns its path, or none when no copy was
// made. The store itself is not touched, so this does not depend on _keepStored.
std::optional<std::string> FilePrefsBackend::KeepAside(std::string_view name, std::string_view contents)
{
    if (_lockedOut) {
        EngineLog::Error("PrefsStore: no copy of \"" + std::string(name) + "\" kept: another game owns \"" + _folder +
                         "\"");
        return std::nullopt;
    }
    const std::string base = _path + "." + std::string(name) + ".corrupt-" + UtcStamp();
    std::string aside = base;
    // A taken name gets "-2", then "-3" and so on, so an earlier copy is kept.
    for (int n = 2; _files->Exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    const auto fail = [&](const std::string& step, const std::string& error) -> std::optional<std::string> {
        EngineLog::Error("PrefsStore: could not keep a copy of \"" + std::string(name) + "\" beside \"" + _path +
                         "\": " + step + " failed: " + error);
        return std::nullopt;
    };
    if (auto made = _files->MakeFolders(_folder); !made) {
        return fail("creating the folder", made.error);
    }
    // Written like a save (a temporary file made durable, then given its name), so a kill leaves no half copy.
    std::string tempPath;
    PrefsFileSystem::Handle handle = -1;
    if (auto created = _files->CreateTemp(_folder + "/" + TempPrefix(_settings.fileName), tempPath, handle); !created) {
        return fail("creating a temporary file", created.error);
    }
    PrefsFileSystem::Result step = _files->Write(handle, contents);
    if (step) {
        step = _files->Flush(handle);
    }
    // Closed whether or not the write worked; a close error counts only if nothing failed before
    // it, so the first error is the one logged.
    const PrefsFileSystem::Result closed = _files->Close(handle);
    if (step && !closed) {
        step = closed;
    }
    if (step) {
        // MoveAside rather than Rename: it refuses a name that has come into use since the check
        // above, where Rename would replace that file.
        step = _files->MoveAside(tempPath, aside);
    }
    if (!step) {
        _files->Remove(tempPath);
        return fail("writing \"" + aside + "\"", step.error);
    }
    _files->FlushFolder(_folder);
    return aside;
}

// The reason continues a sentence that starts with the path, as in "cannot be parsed: ...". After
// a successful move _keepStored stays unset, so the next save writes a new store under the old
// name.
void FilePrefsBackend::MoveAside(const std::string& reason)
{
    const std::string base = _path + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; _files->Exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (auto moved = _files->MoveAside(_path, aside); !moved) {
        // Saving now would replace the only copy of the player's progress.
        _keepStored = true;
        NoteProblem(PrefsProblem::SaveFailed);
        EngineLog::Error("PrefsStore: \"" + _path + "\" " + reason + "; could not move it aside (" + moved.error +
                         "); starting empty and saving nothing over it");
        return;
    }
    _files->FlushFolder(_folder);
    NoteProblem(PrefsProblem::RestoredFromDamaged);
    EngineLog::Error("PrefsStore: \"" + _path + "\" " + reason + "; moved it aside to \"" + aside +
                     "\" and starting empty");
}

std::string FilePrefsBackend::TooLarge(std::uint64_t bytes) const
{
    return "is " + std::to_string(bytes) + " bytes, more than a store may hold (" +
           std::to_string(_settings.maxStoreBytes) + ")";
}

// Returns false so that Store can report and leave in one statement. Each failure is logged, but
// NoteProblem queues the problem for the player just once.
bool FilePrefsBackend::Fail(const std::string& step, const std::string& error)
{
    EngineLog::Error("PrefsStore: could not save \"" + _path + "\": " + step + " failed: " + error);
    NoteProblem(PrefsProblem::SaveFailed);
    return false;
}

} // namespace engine
