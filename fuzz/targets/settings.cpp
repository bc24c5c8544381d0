// The application's settings files (string keys and values merged over the present ones).
#include "FuzzInput.hpp"

#include <engine/base/Settings.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Settings::Clear();
    engine::Settings::LoadText(gs::fuzz::AsText(data, size), "settings/services.json");
    engine::Settings::Clear();
    return 0;
}
