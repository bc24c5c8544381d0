// How a module above the loader makes its own type from an asset's bytes (the audio module's clips), so the loader
// hands bytes upwards and names no module above it.
#pragma once

namespace engine {

// Specialised beside T with `static constexpr AssetKind Kind` (the entries it serves), `static constexpr const char*
// What` (the word a wrong kind's error uses: "a image asset is not a sound") and
// `static std::shared_ptr<const T> Decode(const std::string& address, const std::vector<std::byte>& bytes,
// std::string& error)` (nullptr with `error` set on bad data).
template <class T> struct AssetDecoder;

} // namespace engine
