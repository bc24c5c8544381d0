#include "engine/prefs/PosixFileSystem.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

using Result = PrefsFileSystem::Result;

// Reads errno, so it must run directly after the failed call, before another call such as close
// can overwrite it.
Result Errno(const std::string& what)
{
    return Result::Failure(what + ": " + std::strerror(errno));
}

} // namespace

Result PosixFileSystem::MakeFolders(const std::string& folder)
{
    if (folder.empty()) {
        return Result::Failure("no folder given");
    }
    // Creates one level per pass: "/a/b" gives "/a", then "/a/b" once no slash is left. The search
    // starts at 1 so that a leading slash does not yield an empty first part.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return Errno("mkdir \"" + part + "\"");
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // mkdir reports EEXIST for a plain file too, so only this check proves that the last part is a
    // folder; stat follows a symbolic link to one.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return Errno("stat \"" + folder + "\"");
    }
    if (!S_ISDIR(info.st_mode)) {
        return Result::Failure("\"" + folder + "\" is not a folder");
    }
    return Result::Success();
}

Result PosixFileSystem::CreateTemp(const std::string& pathPrefix, std::string& path, Handle& handle)
{
    // mkstemp rewrites the six X characters in place, so it needs a writable, null-terminated
    // buffer. The outputs path and handle are set only on success.
    std::vector<char> name(pathPrefix.begin(), pathPrefix.end());
    for (char c : std::string_view("XXXXXX")) {
        name.push_back(c);
    }
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return Errno("create \"" + std::string(name.data()) + "\"");
    }
    path = name.data();
    handle = fd;
    return Result::Success();
}

Result PosixFileSystem::Write(Handle handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Errno("write");
        }
        // write may accept fewer bytes than asked: with 4 of 10 taken, the next pass sends the
        // remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return Result::Success();
}

Result PosixFileSystem::Flush(Handle handle)
{
    if (::fsync(handle) != 0) {
        return Errno("fsync");
    }
    return Result::Success();
}

Result PosixFileSystem::Close(Handle handle)
{
    // After EINTR the descriptor is already released on Linux; retrying could close someone else's.
    if (::close(handle) != 0 && errno != EINTR) {
        return Errno("close");
    }
    return Result::Success();
}

Result PosixFileSystem::Rename(const std::string& from, const std::string& to)
{
    // rename replaces an existing target in one step, so a reader finds either the old file or the
    // new one.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return Errno("rename \"" + from + "\" to \"" + to + "\"");
    }
    return Result::Success();
}

Result PosixFileSystem::FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Errno("open folder \"" + folder + "\"");
    }
    // Some file systems cannot fsync a folder (EINVAL); their renames are as durable as they get.
    const bool failed = ::fsync(fd) != 0 && errno != EINVAL;
    // The message is built before close, which could change errno.
    Result result = failed ? Errno("fsync folder \"" + folder + "\"") : Result::Success();
    ::close(fd);
    return result;
}

PrefsFileSystem::ReadResult PosixFileSystem::Read(const std::string& path)
{
    ReadResult result;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever. The kind check below
    // then refuses anything but a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A folder path that runs through a plain file cannot hold the store either.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = ReadStatus::Missing;
        } else if (errno == EACCES || errno == EPERM) {
            result.status = ReadStatus::Denied;
            result.error = Errno("open").error;
        } else {
            result.status = ReadStatus::Failed;
            result.error = Errno("open").error;
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = "not a regular file";
        ::close(fd);
        return result;
    }
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadStatus::Failed;
            result.error = Errno("read").error;
            ::close(fd);
            return result;
        }
        if (got == 0) {
            break;
        }
        result.contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.status = ReadStatus::Read;
    return result;
}

Result PosixFileSystem::MoveAside(const std::string& from, const std::string& to)
{
    // A hard link fails rather than replace an existing name; then the old name goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) {
            return Errno("unlink \"" + from + "\"");
        }
        return Result::Success();
    }
    // EEXIST means the target name is taken, which is final; any other link error goes on to the
    // rename path.
    if (errno == EEXIST) {
        return Errno("link \"" + from + "\" to \"" + to + "\"");
    }
    // File systems without hard links: check, then rename (nothing else writes this folder).
    if (Exists(to)) {
        return Result::Failure("\"" + to + "\" already exists");
    }
    return Rename(from, to);
}

Result PosixFileSystem::Remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0) {
        return Errno("unlink \"" + path + "\"");
    }
    return Result::Success();
}

std::optional<std::uint64_t> PosixFileSystem::RegularFileSize(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool PosixFileSystem::Exists(const std::string& path)
{
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link still counts as a taken name.
    return ::lstat(path.c_str(), &info) == 0;
}

// Gives bare names in no set order, and an empty list both for an empty folder and for one that
// cannot be opened.
std::vector<std::string> PosixFileSystem::List(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

PrefsFileSystem::LockStatus PosixFileSystem::LockExclusive(const std::string& path, Handle& handle, std::string& error)
{
    // Never through a link: a planted link would have the game create or lock a file somewhere else.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? "\"" + path + "\" is a symbolic link, which the game does not follow"
                               : Errno("open \"" + path + "\"").error;
        return LockStatus::Failed;
    }
    // flock locks belong to the open file: a second open in this process conflicts as another process would.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        error = Errno("flock \"" + path + "\"").error;
        ::close(fd);
        return held ? LockStatus::HeldElsewhere : LockStatus::Failed;
    }
    handle = fd;
    return LockStatus::Locked;
}

// Closing the descriptor drops the flock lock, while the lock file itself stays on disk. A
// negative handle is ignored.
void PosixFileSystem::Unlock(Handle handle)
{
    if (handle >= 0) {
        ::close(handle);
    }
}

} // namespace engine
