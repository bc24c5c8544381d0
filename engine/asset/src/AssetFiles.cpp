/*
 * Reads a file into memory in one go: it checks for a regular file, measures it by seeking to the
 * end, then reads that many bytes from the start.
 */
#include "AssetFiles.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::byte>& bytes, std::string& error)
{
    std::error_code code;
    // The error_code form returns false on trouble instead of throwing; a folder fails here too.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "cannot read (no such file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read (") + std::strerror(errno) + ")";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        error = "cannot read (size unknown)";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with no bytes.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read (short read)";
        return false;
    }
    return true;
}

} // namespace engine
