// The file operations the desktop store needs, behind a seam so tests can fail or crash at any step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PrefsFileSystem {
public:
    struct Result {
        bool ok = true;
        std::string error;
        explicit operator bool() const { return ok; }
        static Result Success() { return {}; }
        static Result Failure(std::string error) { return {false, std::move(error)}; }
    };

    // Denied: the file is there but this user may not read it.
    enum class ReadStatus { Read, Missing, Failed, Denied };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string contents;
        std::string error;
    };

    using Handle = int;

    PrefsFileSystem() = default;
    PrefsFileSystem(const PrefsFileSystem&) = delete;
    PrefsFileSystem& operator=(const PrefsFileSystem&) = delete;
    virtual ~PrefsFileSystem() = default;

    // Creates the folder and its parents when missing.
    virtual Result MakeFolders(const std::string& folder) = 0;
    // Creates a new file named pathPrefix plus a unique suffix, open for writing.
    virtual Result CreateTemp(const std::string& pathPrefix, std::string& path, Handle& handle) = 0;
    virtual Result Write(Handle handle, std::string_view bytes) = 0;
    // Makes the written bytes durable (fsync).
    virtual Result Flush(Handle handle) = 0;
    virtual Result Close(Handle handle) = 0;
    // Atomically puts from in place of to, replacing it.
    virtual Result Rename(const std::string& from, const std::string& to) = 0;
    // Makes the folder's entries (renames, new names) durable.
    virtual Result FlushFolder(const std::string& folder) = 0;
    virtual ReadResult Read(const std::string& path) = 0;
    // Like Rename, but fails instead of replacing an existing to.
    virtual Result MoveAside(const std::string& from, const std::string& to) = 0;
    virtual Result Remove(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // The size of the regular file at path, when the file system can tell without reading it.
    virtual std::optional<std::uint64_t> RegularFileSize(const std::string& /*path*/) { return std::nullopt; }
    // Names (not paths) of the folder's entries; empty when it does not exist.
    virtual std::vector<std::string> List(const std::string& folder) = 0;

    enum class LockStatus { Locked, HeldElsewhere, Failed };
    // Takes an exclusive lock on the file at path (created when missing) until Unlock; never waits. A file
    // system without locks (the tests' in-memory one) always grants it.
    virtual LockStatus LockExclusive(const std::string& /*path*/, Handle& handle, std::string& /*error*/)
    {
        handle = -1;
        return LockStatus::Locked;
    }
    virtual void Unlock(Handle /*handle*/) {}
};

} // namespace engine
