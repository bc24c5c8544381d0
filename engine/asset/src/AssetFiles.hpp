// Whole-file reads for the asset code.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// False, with "cannot read (reason)" in `error`, when the file cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::byte>& bytes, std::string& error);

} // namespace engine
