/*
 * Simulates a disk in maps, holding two states side by side: what a running program sees and what
 * would outlive a crash. Names point to inode numbers, so a rename moves a name without touching
 * bytes. Flush makes one file's bytes durable and FlushFolder makes a folder's names durable; a
 * new file needs both to survive the harshest crash. CrashImage then builds a fresh disk from one
 * mix of the two states.
 */
#include "MemoryFileSystem.hpp"

namespace gs::test {
namespace {

// Gives "/data" for "/data/prefs.json", and an empty string for a path without a slash.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

using Result = engine::PrefsFileSystem::Result;

Result MemoryFileSystem::MakeFolders(const std::string& folder)
{
    _folders.insert(folder);
    return Result::Success();
}

Result MemoryFileSystem::CreateTemp(const std::string& pathPrefix, std::string& path, Handle& handle)
{
    // MakeFolders records only the exact string it is given, not its parents, so the prefix's
    // folder must match one recorded earlier.
    if (!_folders.count(FolderOf(pathPrefix))) {
        return Result::Failure("no such folder");
    }
    path = pathPrefix + "m" + std::to_string(_nextTemp++);
    const int inode = _nextInode++;
    _inodes[inode] = {};
    _names[path] = inode;
    handle = _nextHandle++;
    _open[handle] = inode;
    return Result::Success();
}

Result MemoryFileSystem::Write(Handle handle, std::string_view bytes)
{
    const auto open = _open.find(handle);
    if (open == _open.end()) {
        return Result::Failure("bad handle");
    }
    _inodes[open->second].data.append(bytes);
    return Result::Success();
}

Result MemoryFileSystem::Flush(Handle handle)
{
    const auto open = _open.find(handle);
    if (open == _open.end()) {
        return Result::Failure("bad handle");
    }
    auto& inode = _inodes[open->second];
    inode.durable = inode.data;
    return Result::Success();
}

Result MemoryFileSystem::Close(Handle handle)
{
    return _open.erase(handle) ? Result::Success() : Result::Failure("bad handle");
}

Result MemoryFileSystem::Rename(const std::string& from, const std::string& to)
{
    const auto found = _names.find(from);
    if (found == _names.end()) {
        return Result::Failure("no such file");
    }
    // Copied out first because the erase invalidates the iterator. An inode replaced at the target
    // stays in _inodes, since _durableNames may still point to it.
    const int inode = found->second;
    _names.erase(found);
    _names[to] = inode;
    return Result::Success();
}

Result MemoryFileSystem::FlushFolder(const std::string& folder)
{
    // The old durable names go first, so that renames and removals become durable as well as new
    // names.
    for (auto it = _durableNames.begin(); it != _durableNames.end();) {
        it = FolderOf(it->first) == folder ? _durableNames.erase(it) : std::next(it);
    }
    for (const auto& [name, inode] : _names) {
        if (FolderOf(name) == folder) {
            _durableNames[name] = inode;
        }
    }
    return Result::Success();
}

engine::PrefsFileSystem::ReadResult MemoryFileSystem::Read(const std::string& path)
{
    const auto found = _names.find(path);
    if (found == _names.end()) {
        return {ReadStatus::Missing, {}, {}};
    }
    // Denial is tied to the path, not the inode, so it does not follow a file that is renamed.
    if (_denied.count(path)) {
        return {ReadStatus::Denied, {}, "open: Permission denied"};
    }
    return {ReadStatus::Read, _inodes.at(found->second).data, {}};
}

Result MemoryFileSystem::MoveAside(const std::string& from, const std::string& to)
{
    if (_names.count(to)) {
        return Result::Failure("exists");
    }
    return Rename(from, to);
}

Result MemoryFileSystem::Remove(const std::string& path)
{
    return _names.erase(path) ? Result::Success() : Result::Failure("no such file");
}

bool MemoryFileSystem::Exists(const std::string& path)
{
    return _names.count(path) > 0;
}

std::vector<std::string> MemoryFileSystem::List(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& [name, inode] : _names) {
        if (FolderOf(name) == folder) {
            names.push_back(name.substr(folder.size() + 1));
        }
    }
    return names;
}

std::shared_ptr<MemoryFileSystem> MemoryFileSystem::CrashImage(CrashOutcome outcome) const
{
    auto image = std::make_shared<MemoryFileSystem>();
    image->_folders = _folders;
    const auto& names = outcome == CrashOutcome::LoseUnflushed ? _durableNames : _names;
    for (const auto& [name, inode] : names) {
        const auto& file = _inodes.at(inode);
        // With KeepNamesLoseData, a file written and renamed but never flushed comes back under
        // its new name with no bytes.
        image->PutFile(name, outcome == CrashOutcome::KeepEverything ? file.data : file.durable);
    }
    return image;
}

void MemoryFileSystem::PutFile(const std::string& path, const std::string& bytes)
{
    _folders.insert(FolderOf(path));
    const int inode = _nextInode++;
    _inodes[inode] = {bytes, bytes};
    _names[path] = inode;
    _durableNames[path] = inode;
}

} // namespace gs::test
