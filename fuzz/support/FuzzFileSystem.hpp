// A flat in-memory disk for the preference store's file back end: no folders to fail, no durability to model.
#pragma once

#include <engine/prefs/PrefsFileSystem.hpp>

#include <map>
#include <string>
#include <vector>

namespace gs::fuzz {

// Contents sit in files under their full path, and _open only maps a live handle to its path, so a
// write goes from handle to path to contents. Removing or renaming a file does not touch _open,
// and a later write through the old handle recreates an entry at the old path.
class FuzzFileSystem : public engine::PrefsFileSystem {
public:
    // Public so that a target can seed a file before the back end reads it.
    std::map<std::string, std::string> files;

    Result MakeFolders(const std::string&) override { return Result::Success(); }
    Result CreateTemp(const std::string& pathPrefix, std::string& path, Handle& handle) override
    {
        // The handle number doubles as the suffix: with prefix "/data/p" the first two files are
        // "/data/p3" and "/data/p4". Numbers are not reused after Close.
        path = pathPrefix + std::to_string(_nextHandle);
        handle = _nextHandle++;
        _open[handle] = path;
        // The entry must exist before the first write, otherwise renaming a file that was never
        // written to would report it missing.
        files[path].clear();
        return Result::Success();
    }
    Result Write(Handle handle, std::string_view bytes) override
    {
        const auto open = _open.find(handle);
        if (open == _open.end()) {
            return Result::Failure("not open");
        }
        files[open->second].append(bytes);
        return Result::Success();
    }
    Result Flush(Handle) override { return Result::Success(); }
    Result Close(Handle handle) override
    {
        return _open.erase(handle) == 1 ? Result::Success() : Result::Failure("not open");
    }
    Result Rename(const std::string& from, const std::string& to) override
    {
        const auto found = files.find(from);
        if (found == files.end()) {
            return Result::Failure("missing");
        }
        // The contents are moved out first because erase invalidates found; erasing before the
        // insert also keeps the file when from and to are equal.
        std::string contents = std::move(found->second);
        files.erase(found);
        files[to] = std::move(contents);
        return Result::Success();
    }
    Result FlushFolder(const std::string&) override { return Result::Success(); }
    ReadResult Read(const std::string& path) override
    {
        const auto found = files.find(path);
        if (found == files.end()) {
            return {ReadStatus::Missing, {}, {}};
        }
        return {ReadStatus::Read, found->second, {}};
    }
    Result MoveAside(const std::string& from, const std::string& to) override
    {
        // Rename replaces whatever is at the target, so this check is what keeps an earlier file
        // from being overwritten.
        if (files.count(to) != 0) {
            return Result::Failure("exists");
        }
        return Rename(from, to);
    }
    Result Remove(const std::string& path) override
    {
        // Removing a path that is absent also succeeds.
        files.erase(path);
        return Result::Success();
    }
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    std::vector<std::string> List(const std::string& folder) override
    {
        std::vector<std::string> names;
        const std::string prefix = folder + "/";
        for (const auto& [path, contents] : files) {
            // A match at position 0 is a prefix test. For "/data", the path "/data/a" is listed as
            // "a" and "/data/sub/b" as "sub/b", while "/database" is left out by the trailing
            // slash.
            if (path.rfind(prefix, 0) == 0) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        return names;
    }

private:
    std::map<Handle, std::string> _open;
    Handle _nextHandle = 3;
};

} // namespace gs::fuzz
