// An in-memory disk that tracks what fsync made durable, so a crash can be replayed at any step.
#pragma once

#include <engine/prefs/PrefsFileSystem.hpp>

#include <map>
#include <memory>
#include <set>

namespace gs::test {

class MemoryFileSystem : public engine::PrefsFileSystem {
public:
    // What survives a crash: unflushed bytes and unflushed folder entries may each be lost or kept.
    enum class CrashOutcome { LoseUnflushed, KeepNamesLoseData, KeepEverything };

    Result MakeFolders(const std::string& folder) override;
    Result CreateTemp(const std::string& pathPrefix, std::string& path, Handle& handle) override;
    Result Write(Handle handle, std::string_view bytes) override;
    Result Flush(Handle handle) override;
    Result Close(Handle handle) override;
    Result Rename(const std::string& from, const std::string& to) override;
    Result FlushFolder(const std::string& folder) override;
    ReadResult Read(const std::string& path) override;
    Result MoveAside(const std::string& from, const std::string& to) override;
    Result Remove(const std::string& path) override;
    bool Exists(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;

    // The disk as a restarted machine would find it; everything in the image is durable.
    std::shared_ptr<MemoryFileSystem> CrashImage(CrashOutcome outcome) const;
    // Test setup: a durable file.
    void PutFile(const std::string& path, const std::string& bytes);
    // Test setup: the file stays there but reading it is refused, as for a file of another user.
    void Deny(const std::string& path, bool denied = true)
    {
        if (denied) {
            _denied.insert(path);
        } else {
            _denied.erase(path);
        }
    }

private:
    struct Inode {
        std::string data;
        std::string durable;
    };

    std::map<std::string, int> _names;
    std::map<std::string, int> _durableNames;
    std::map<int, Inode> _inodes;
    std::set<std::string> _folders;
    std::set<std::string> _denied;
    std::map<Handle, int> _open;
    int _nextInode = 1;
    Handle _nextHandle = 3;
    int _nextTemp = 1;
};

} // namespace gs::test
