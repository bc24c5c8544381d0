// levelgen: deals and proves the level set, writes the level files, the catalog entries and a report.
#include "levelgen/LevelSet.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The defaults quoted in the text repeat the initial values in LevelSet::Options, so a change on
// one side has to be made on the other.
const char* Usage()
{
    return "usage: levelgen [--seed N] [--count N] [--keep N] [--attempts N] [--content DIR] [--report FILE] "
           "[--check]\n"
           "  --seed N      seed of every deal (default 2026); the same seed gives byte-identical files\n"
           "  --count N     numbered levels, LevelMax of the configuration (default 200)\n"
           "  --keep N      Level1..LevelN are hand-made and kept as they are (default 10)\n"
           "  --attempts N  boards dealt per level before the closest to the curve is chosen (default 24)\n"
           "  --content DIR the content folder (default content)\n"
           "  --report FILE write one CSV line per level (difficulty, moves, states)\n"
           "  --check       write nothing; exit 1 when the content differs from what the seed gives\n";
}

// True only when the whole text is one number that fits long long. from_chars stops at the first
// character it cannot use, so for "12x" it reports no error and the end test is what turns the
// text down.
bool ParseNumber(const std::string& text, long long& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    levelgen::LevelSet::Options options;
    std::string report;
    bool check = false;
    // An option given twice keeps its last value. An option that needs a value but stands last
    // falls through to the bad-argument branch.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long long number = 0;
        if (arg == "--check") {
            check = true;
        } else if ((arg == "--content" || arg == "--report") && hasValue) {
            (arg == "--content" ? options.contentDir : report) = args[++i];
        } else if ((arg == "--seed" || arg == "--count" || arg == "--keep" || arg == "--attempts") && hasValue &&
                   ParseNumber(args[i + 1], number) && number >= 0 && (arg == "--seed" || number <= 100000)) {
            // The value is stepped over only once it has passed, so for "--count 12x" the error
            // names --count. The limit of 100000 keeps the casts to int below lossless; the seed
            // is exempt because it goes into 64 bits.
            ++i;
            if (arg == "--seed") {
                options.seed = static_cast<std::uint64_t>(number);
            } else if (arg == "--count") {
                options.count = static_cast<int>(number);
            } else if (arg == "--keep") {
                options.keep = static_cast<int>(number);
            } else {
                options.attempts = static_cast<int>(number);
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << Usage();
            return 0;
        } else {
            std::cerr << "levelgen: bad argument " << arg << "\n" << Usage();
            return 2;
        }
    }
    // Zero passes the parser, which only refuses negative numbers, so it is turned down here.
    // --keep may be 0.
    if (options.attempts < 1 || options.count < 1) {
        std::cerr << "levelgen: --count and --attempts need at least 1\n";
        return 2;
    }

    // Build throws when a level cannot be read, proven or dealt. Such a failure ends with 1, a
    // wrong command line with 2.
    try {
        const levelgen::LevelSet set = levelgen::LevelSet::Build(options);
        const levelgen::Rejections& r = set.rejected;
        std::printf("%zu numbered levels, %zu challenge layouts; rejected: %d duplicate, %d unsolvable, %d unknown, "
                    "%d below the level ten before, %d undealt\n",
                    set.numbered.size(), set.specials.size(), r.duplicate, r.unsolvable, r.unknown, r.belowFloor,
                    r.undealt);
        // Stands before the check's return, so --report gives its file in a --check run too.
        if (!report.empty()) {
            std::ofstream out(report, std::ios::binary | std::ios::trunc);
            out << set.Report();
            // One test covers opening, writing and flushing: a stream that failed earlier stays
            // failed, and flushing brings out errors still waiting in the buffer.
            if (!out.flush()) {
                throw std::runtime_error(report + ": cannot be written");
            }
        }
        if (check) {
            const std::vector<std::string> differ = set.Differences(options.contentDir);
            for (const std::string& file : differ) {
                std::printf("differs: %s\n", file.c_str());
            }
            // The status is 1 for a difference as well as for an exception; the "differs:" lines
            // on standard output tell the two apart.
            return differ.empty() ? 0 : 1;
        }
        set.Write(options.contentDir);
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
