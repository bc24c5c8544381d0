/*
 * Passes file calls on to a wrapped file system until a chosen step, then refuses them. Calls that
 * change the disk first ask Pass, which counts the step and decides whether it goes through; a
 * refusal comes back as an ordinary failure Result. Read, Exists and List are not counted, but
 * they too stop working once the world has stopped. Arm resets the count, so it belongs directly
 * before the calls that are to be numbered.
 */
#include "StopWorldFileSystem.hpp"

namespace gs::test {

using Result = engine::PrefsFileSystem::Result;

namespace {

Result Refused()
{
    return Result::Failure("the world stopped");
}

} // namespace

void StopWorldFileSystem::Arm(Mode mode, int step)
{
    _mode = mode;
    _stopAt = step;
    _steps = 0;
    _stopped = false;
    _stopName.clear();
}

// With step 2 armed, FailOne refuses the second call and lets the third through, because the count
// has moved on. Crash also sets _stopped, so later calls are refused before being counted and
// Steps stays at 2. Step 0 never matches, since the count is raised before it is compared.
bool StopWorldFileSystem::Pass(const char* name)
{
    if (_stopped) {
        return false;
    }
    ++_steps;
    if (_mode == Mode::Count || _steps != _stopAt) {
        return true;
    }
    _stopName = name;
    _stopped = _mode == Mode::Crash;
    return false;
}

Result StopWorldFileSystem::MakeFolders(const std::string& folder)
{
    return Pass("make folders") ? _inner->MakeFolders(folder) : Refused();
}

Result StopWorldFileSystem::CreateTemp(const std::string& pathPrefix, std::string& path, Handle& handle)
{
    return Pass("create") ? _inner->CreateTemp(pathPrefix, path, handle) : Refused();
}

Result StopWorldFileSystem::Write(Handle handle, std::string_view bytes)
{
    if (Pass("write")) {
        return _inner->Write(handle, bytes);
    }
    // FailOne does not set _stopped, so in that mode none of the bytes are written.
    if (_stopped && _stopName == "write") {
        // A torn write: the process dies with part of the chunk on its way to the disk.
        _inner->Write(handle, bytes.substr(0, bytes.size() / 2));
        // The new name also makes the condition above false, so further writes after the stop
        // cannot land another half chunk.
        _stopName = "write (torn)";
    }
    return Refused();
}

Result StopWorldFileSystem::Flush(Handle handle)
{
    return Pass("flush") ? _inner->Flush(handle) : Refused();
}

Result StopWorldFileSystem::Close(Handle handle)
{
    // The descriptor is released even when the step fails, as close(2) does.
    if (Pass("close")) {
        return _inner->Close(handle);
    }
    // Only a single failed step releases the inner handle. After a crash it is left alone, because
    // no call may reach the disk any more.
    if (!_stopped) {
        _inner->Close(handle);
    }
    return Refused();
}

Result StopWorldFileSystem::Rename(const std::string& from, const std::string& to)
{
    return Pass("rename") ? _inner->Rename(from, to) : Refused();
}

Result StopWorldFileSystem::FlushFolder(const std::string& folder)
{
    return Pass("folder flush") ? _inner->FlushFolder(folder) : Refused();
}

engine::PrefsFileSystem::ReadResult StopWorldFileSystem::Read(const std::string& path)
{
    if (_stopped) {
        // Reported as a failure and not as a missing file, so a caller can tell the stopped world
        // from an empty one.
        return {ReadStatus::Failed, {}, "the world stopped"};
    }
    return _inner->Read(path);
}

Result StopWorldFileSystem::MoveAside(const std::string& from, const std::string& to)
{
    return Pass("move aside") ? _inner->MoveAside(from, to) : Refused();
}

Result StopWorldFileSystem::Remove(const std::string& path)
{
    return Pass("remove") ? _inner->Remove(path) : Refused();
}

bool StopWorldFileSystem::Exists(const std::string& path)
{
    return !_stopped && _inner->Exists(path);
}

std::vector<std::string> StopWorldFileSystem::List(const std::string& folder)
{
    return _stopped ? std::vector<std::string>{} : _inner->List(folder);
}

} // namespace gs::test
