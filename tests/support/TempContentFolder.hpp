// A throwaway content folder for tests: files written on demand, removed with the fixture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace gs::test {

class TempContentFolder {
public:
    // The content root sits one level inside a folder of its own, so files a test puts just outside
    // the root ("../x") are private to it too; tests run in parallel, also from other checkouts.
    TempContentFolder()
    {
        std::random_device seed;
        do {
            _base = std::filesystem::temp_directory_path() /
                    ("gs-content-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(_base));
        _root = _base / "content";
        std::filesystem::create_directory(_root);
    }
    ~TempContentFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_base, ignored);
    }
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    const std::filesystem::path& Root() const { return _root; }

    void Write(const std::string& relative, std::string_view text) const
    {
        Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
    {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A 2x1 RGBA PNG: opaque red, then green at alpha 128.
    static std::vector<std::uint8_t> TinyPng()
    {
        return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b, 0x00, 0x10, 0x79, 0x03, 0x7e, 0x7d, 0x63, 0xce, 0xd7,
                0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    }

    // Mono 16-bit PCM at 8 kHz holding `frames` silent frames.
    static std::vector<std::uint8_t> SilentWav(std::uint32_t frames)
    {
        std::vector<std::uint8_t> out;
        auto text = [&out](const char* four) { out.insert(out.end(), four, four + 4); };
        auto u32 = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
            }
        };
        auto u16 = [&out](std::uint16_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        const std::uint32_t dataSize = frames * 2;
        text("RIFF");
        u32(36 + dataSize);
        text("WAVE");
        text("fmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(16000);
        u16(2);
        u16(16);
        text("data");
        u32(dataSize);
        out.resize(out.size() + dataSize, 0);
        return out;
    }

private:
    std::filesystem::path _base;
    std::filesystem::path _root;
};

} // namespace gs::test
