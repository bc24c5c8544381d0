// Wraps a file system and, at the Nth changing step, either fails that step alone or stops the world:
// the step does not happen (a write lands half its bytes) and nothing after it reaches the disk.
#pragma once

#include <engine/prefs/PrefsFileSystem.hpp>

#include <memory>

namespace gs::test {

class StopWorldFileSystem : public engine::PrefsFileSystem {
public:
    enum class Mode { Count, FailOne, Crash };

    explicit StopWorldFileSystem(std::shared_ptr<engine::PrefsFileSystem> inner) : _inner(std::move(inner)) {}

    // step counts from 1 over the changing calls (folders, create, write, flush, close, rename, remove, move).
    void Arm(Mode mode, int step);
    int Steps() const { return _steps; }
    bool Stopped() const { return _stopped; }
    // Name of the step that failed or stopped the world ("write", "rename", ...).
    const std::string& StopName() const { return _stopName; }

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

private:
    // False when this step must not reach the inner file system.
    bool Pass(const char* name);

    std::shared_ptr<engine::PrefsFileSystem> _inner;
    Mode _mode = Mode::Count;
    int _stopAt = 0;
    int _steps = 0;
    bool _stopped = false;
    std::string _stopName;
};

} // namespace gs::test
