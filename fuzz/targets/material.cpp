// Material files: shader, colour and texture.
#include "FuzzInput.hpp"

#include <engine/render/Material.hpp>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gs::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The result is ignored, so a refused file and an accepted one both count as a normal outcome.
    engine::Material::FromJsonText(gs::fuzz::AsText(data, size), "Figure.material");
    return 0;
}
