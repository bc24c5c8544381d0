/*
 * Runs the solver over level files from the command line and reports what came out. Run parses the
 * arguments into Options, expands folders into sorted file lists, then loads and solves the levels
 * one by one, printing text or a JSON object for each and a summary at the end. Load errors and
 * missing paths are counted as malformed and do not stop the run. Apart from the help call, the
 * exit code is 0 only when there was at least one level and all were solvable.
 */
#include "board/LevelCheck.hpp"

#include "board/LevelReader.hpp"
#include "board/Solver.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <ostream>

namespace solver {

namespace {

namespace fs = std::filesystem;

// "Level2" before "Level10": digit runs compare by value.
bool NaturalLess(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // isdigit needs a value in the unsigned char range, hence the cast.
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])) != 0) {
                ++ei;
            }
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])) != 0) {
                ++ej;
            }
            std::string na = a.substr(i, ei - i);
            std::string nb = b.substr(j, ej - j);
            // Without leading zeros the longer run is the larger number, so values of any length
            // compare without overflow. For a run of zeros find_first_not_of gives npos, and the
            // min turns that into erasing the whole run.
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) {
                return na.size() < nb.size();
            }
            if (na != nb) {
                return na < nb;
            }
            // Equal values, such as 07 and 7, go on after both runs, whose lengths may differ.
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    // At least one string is used up here; it sorts first if the other has characters left.
    return a.size() - i < b.size() - j;
}

// The whole text must be the number: 10k, -1, an empty text and values beyond 64 bits are refused.
bool ParseCount(const std::string& text, std::uint64_t& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

struct Options {
    std::uint64_t budget = Solver::DefaultBudget;
    int sparePillars = 0;
    bool json = false;
    bool moves = false;
    std::vector<std::string> paths;
};

// Files in argument order; a folder contributes its .json files (recursively) in natural name order.
std::vector<std::string> Expand(const std::vector<std::string>& paths, std::vector<std::string>& missing)
{
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        // With an error code, is_directory and exists return false on a failure instead of
        // throwing, so a path that cannot be examined ends up in `missing`.
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<std::string> found;
            for (const auto& entry : fs::recursive_directory_iterator(path, ec)) {
                if (entry.is_regular_file() && entry.path().extension() == ".json") {
                    found.push_back(entry.path().string());
                }
            }
            std::sort(found.begin(), found.end(), NaturalLess);
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::exists(path, ec)) {
            // A file named outright is taken whatever its extension, and a path given twice is
            // listed twice.
            files.push_back(path);
        } else {
            missing.push_back(path);
        }
    }
    return files;
}

std::string MoveText(const std::vector<Move>& moves)
{
    std::string text;
    for (const Move& move : moves) {
        if (!text.empty()) {
            text += ' ';
        }
        text.append(std::to_string(move.from)).append(">").append(std::to_string(move.to));
    }
    return text;
}

} // namespace

const char* LevelCheck::Usage()
{
    return "usage: levelcheck [--budget N] [--pillars N] [--json] [--moves] FILE|FOLDER...\n"
           "  --budget N   most states kept per level before the answer is unknown (default 1000000)\n"
           "  --pillars N  give every spare column N segments before solving (default 0)\n"
           "  --json       one JSON object per level, then a summary object\n"
           "  --moves      print each solution as FROM>TO column index pairs\n";
}

int LevelCheck::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--moves") {
            options.moves = true;
        } else if (arg == "--budget" || arg == "--pillars") {
            std::uint64_t value = 0;
            // The bound check comes first, since the option may be the last argument. A budget of
            // 0 and more than 4 pillars are refused here, with the usage text.
            if (i + 1 >= args.size() || !ParseCount(args[i + 1], value) || (arg == "--budget" && value == 0) ||
                (arg == "--pillars" && value > 4)) {
                err << "levelcheck: " << arg << " needs " << (arg == "--budget" ? "a positive count" : "0 to 4") << "\n"
                    << Usage();
                return ExitUsage;
            }
            if (arg == "--budget") {
                options.budget = value;
            } else {
                options.sparePillars = static_cast<int>(value);
            }
            // Steps over the value, which would otherwise be taken for a path.
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            out << Usage();
            return 0;
        } else if (arg.starts_with("--")) {
            // Only a double dash marks an unknown option; -x is taken as a path.
            err << "levelcheck: unknown option " << arg << "\n" << Usage();
            return ExitUsage;
        } else {
            options.paths.push_back(arg);
        }
    }
    if (options.paths.empty()) {
        err << Usage();
        return ExitUsage;
    }

    std::vector<std::string> missing;
    const std::vector<std::string> files = Expand(options.paths, missing);
    int solvable = 0;
    int unsolvable = 0;
    int unknown = 0;
    // Missing paths get a line on `err` and a place in the totals, but no record of their own in
    // the output.
    int malformed = static_cast<int>(missing.size());
    for (const std::string& path : missing) {
        err << "levelcheck: " << path << ": no such file or folder\n";
    }

    // One Solver serves all the levels, so its buffers stay warm from one to the next. LevelReader
    // has already held each board to the column, figure and kind limits that the solver throws on.
    Solver solver;
    for (const std::string& file : files) {
        const std::string name = LevelReader::LevelName(file);
        const LevelReader::Result level = LevelReader::Load(file, options.sparePillars);
        // The nested pairs each start with a string, so the JSON library builds an object from
        // them, not an array.
        nlohmann::json record{{"level", name}, {"file", file}};
        if (!level.Ok()) {
            ++malformed;
            err << level.Error() << "\n";
            record["status"] = "malformed";
            record["error"] = level.Error();
            if (options.json) {
                out << record.dump() << "\n";
            } else {
                out << name << ": malformed (" << level.Error() << ")\n";
            }
            continue;
        }
        const SolveResult result = solver.Solve(*level, options.budget);
        record["status"] = std::string(ToString(result.status));
        record["states"] = result.statesExplored;
        switch (result.status) {
        case SolveStatus::Solvable:
            ++solvable;
            break;
        case SolveStatus::Unsolvable:
            ++unsolvable;
            break;
        case SolveStatus::Unknown:
            ++unknown;
            break;
        }
        if (options.json) {
            // The JSON record carries the solution whether or not --moves was given; that option
            // only affects the text output.
            if (result.status == SolveStatus::Solvable) {
                record["moves"] = result.Length();
                nlohmann::json solution = nlohmann::json::array();
                for (const Move& move : result.moves) {
                    // Each move becomes a two-element array, [from, to].
                    solution.push_back({move.from, move.to});
                }
                record["solution"] = std::move(solution);
            }
            out << record.dump() << "\n";
            continue;
        }
        out << name << ": ";
        if (result.status == SolveStatus::Solvable) {
            out << "solvable in " << result.Length() << (result.Length() == 1 ? " move" : " moves");
        } else if (result.status == SolveStatus::Unsolvable) {
            out << "unsolvable";
        } else {
            out << "unknown within budget " << options.budget;
        }
        out << " (states explored " << result.statesExplored << ")\n";
        if (options.moves && result.status == SolveStatus::Solvable) {
            out << "  moves: " << MoveText(result.moves) << "\n";
        }
    }

    const int total = solvable + unsolvable + unknown + malformed;
    if (options.json) {
        out << nlohmann::json{{"summary",
                               {{"levels", total},
                                {"solvable", solvable},
                                {"unsolvable", unsolvable},
                                {"unknown", unknown},
                                {"malformed", malformed}}}}
                   .dump()
            << "\n";
    } else {
        out << total << " levels: " << solvable << " solvable, " << unsolvable << " unsolvable, " << unknown
            << " unknown, " << malformed << " malformed\n";
    }
    // A folder without levels, given alone, leaves the total at 0, which counts as a failure.
    return total > 0 && solvable == total ? 0 : 1;
}

} // namespace solver
