// The desktop store: one JSON file in the user's data folder, replaced whole and durably on every save.
#pragma once

#include <engine/prefs/PrefsBackend.hpp>
#include <engine/prefs/PrefsFileSystem.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct FilePrefsSettings {
    // Empty: FilePrefsBackend::DefaultFolder().
    std::string folder;
    std::string fileName = "prefs.json";
    // Each chunk is one write step; tests make it small to get many crash points.
    std::size_t writeChunkBytes = 64 * 1024;
    // A larger file is no store the game wrote: it is moved aside unread, like a damaged one.
    std::size_t maxStoreBytes = 4 * 1024 * 1024;
};

class FilePrefsBackend : public PrefsBackend {
public:
    // Without a file system the real one is used.
    explicit FilePrefsBackend(FilePrefsSettings settings = {}, std::shared_ptr<PrefsFileSystem> files = nullptr);
    ~FilePrefsBackend() override;

    PrefsEntries Load() override;
    bool Store(const PrefsEntries& entries) override;
    std::string Describe() const override { return _path; }
    std::optional<std::string> KeepAside(std::string_view name, std::string_view contents) override;

    const std::string& Folder() const { return _folder; }
    const std::string& Path() const { return _path; }
    // False when another running game held the data folder at the start or at the first save: this one then
    // reads the store but never saves.
    bool OwnsFolder() const { return !_lockedOut; }
    // The lock file that keeps two games off one data folder.
    std::string LockPath() const { return _path + ".lock"; }

    // $GLIMMERSTACK_DATA_DIR, else $XDG_DATA_HOME/glimmerstack, else ~/.local/share/glimmerstack.
    static std::string DefaultFolder();

private:
    void TakeFolderLock();
    void RemoveLeftoverTemps();
    void MoveAside(const std::string& reason);
    bool Fail(const std::string& step, const std::string& error);
    std::string TooLarge(std::uint64_t bytes) const;

    FilePrefsSettings _settings;
    std::shared_ptr<PrefsFileSystem> _files;
    std::string _folder;
    std::string _path;
    static constexpr PrefsFileSystem::Handle NoLock = -1;
    PrefsFileSystem::Handle _lock = NoLock;
    bool _lockedOut = false;
    // The store on disk must survive this run untouched (it may not be read, or it is damaged and could not be
    // moved aside): saves write nothing.
    bool _keepStored = false;
};

} // namespace engine
