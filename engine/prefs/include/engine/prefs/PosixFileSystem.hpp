// The desktop's real file operations (open, write, fsync, rename) for the preference file.
#pragma once

#include <engine/prefs/PrefsFileSystem.hpp>

namespace engine {

// Implements the whole file interface, including the size query and the locks that the base class
// only stubs out. It holds no state of its own, so open files and locks are tracked by the caller
// through handles. A durable replacement depends on call order: Flush before Rename, or a crash
// could leave the new name on incomplete bytes, then FlushFolder to keep the rename itself.
class PosixFileSystem : public PrefsFileSystem {
public:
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
    std::optional<std::uint64_t> RegularFileSize(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;
    LockStatus LockExclusive(const std::string& path, Handle& handle, std::string& error) override;
    void Unlock(Handle handle) override;
};

} // namespace engine
