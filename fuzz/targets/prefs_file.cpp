// The preference store's file as the desktop back end reads it; whatever it accepts must survive a save and reload.
#include "FuzzFileSystem.hpp"
#include "FuzzInput.hpp"

#include <engine/prefs/FilePrefsBackend.hpp>

#include <cmath>
#include <cstring>
#include <memory>
#include <variant>

namespace {

// Bit-exact, so NaN equals itself and 0 differs from -0.
bool SameEntries(const engine::PrefsEntries& a, const engine::PrefsEntries& b)
{
    // Equal sizes let the loop below test only left against its end, since right then runs out at
    // the same step.
    if (a.size() != b.size()) {
        return false;
    }
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        // Comparing the held alternative first is what lets std::get below read the same type from
        // the other side without throwing.
        if (left->first != right->first || left->second.index() != right->second.index()) {
            return false;
        }
        if (const float* value = std::get_if<float>(&left->second)) {
            const float other = std::get<float>(right->second);
            // Any NaN matches any other, whatever its payload bits. Other floats are compared by
            // their bytes, because == would take 0 and -0 as equal.
            if (std::isnan(*value) ? !std::isnan(other) : std::memcmp(value, &other, sizeof other) != 0) {
                return false;
            }
        } else if (left->second != right->second) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto files = std::make_shared<gs::fuzz::FuzzFileSystem>();
    engine::FilePrefsSettings settings;
    settings.folder = "/data";
    settings.writeChunkBytes = 1024;
    // The input is placed where the settings point, with fileName left at its default, so Load
    // finds it as an existing file.
    files->files[settings.folder + "/" + settings.fileName] = std::string(gs::fuzz::AsText(data, size));

    engine::FilePrefsBackend backend(settings, files);
    const engine::PrefsEntries loaded = backend.Load();
    if (!backend.Store(loaded)) {
        gs::fuzz::Fail("entries just read cannot be stored");
    }
    // A second back end shares only the disk with the first, so its entries have to come from what
    // Store wrote and not from anything the first one still holds in memory.
    engine::FilePrefsBackend restarted(settings, files);
    if (!SameEntries(restarted.Load(), loaded)) {
        gs::fuzz::Fail("stored entries do not read back unchanged");
    }
    return 0;
}
