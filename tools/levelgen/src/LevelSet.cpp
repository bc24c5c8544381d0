/*
 * Builds the level set in memory, then compares it with a content folder or writes it there. Build
 * proves the kept levels first, deals the numbered ones in ascending id and the challenge layouts
 * last; the order matters because a level's floor is read from an earlier level, and one set of
 * board keys spans all three stages. Files turns the result into texts and Stale finds level files
 * the set no longer names. Write and Differences both rest on these two, so what one reports is
 * what the other would change.
 */
#include "levelgen/LevelSet.hpp"

#include "levelgen/BoardKey.hpp"
#include "levelgen/CatalogLevels.hpp"
#include "levelgen/LevelCurve.hpp"
#include "levelgen/LevelTemplate.hpp"
#include "levelgen/Rng.hpp"

#include <board/LevelReader.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace levelgen {

namespace {

namespace fs = std::filesystem;

constexpr const char* SpecialFolder = "levels/special";

// Paths are joined with forward slashes by hand, because the same string serves as catalog entry,
// as key in Files and as the text Stale compares with.
std::string NumberedFile(int level)
{
    return "levels/Level" + std::to_string(level) + ".json";
}

std::string SpecialFile(int id)
{
    return std::string(SpecialFolder) + "/Level" + std::to_string(id) + ".json";
}

// Each level draws from its own stream, so a change to one level's deals leaves the others' draws alone.
Rng StreamFor(std::uint64_t seed, int id)
{
    // Multiplying by an odd constant keeps different ids different modulo 2^64, and so do the XOR
    // and the one mixing step. Under one seed, no two ids therefore start from the same state.
    Rng mix(seed ^ (static_cast<std::uint64_t>(id) * 0xD1B54A32D192ED03ull));
    return Rng(mix.Next());
}

// Deals, checks and picks boards for one level at a time. It holds references to the options, the
// keys and the rejection counts, so all three must outlive it; Build also adds the kept levels'
// keys to the same set directly.
class Dealer {
public:
    Dealer(const LevelSet::Options& options, std::set<std::string>& keys, Rejections& rejected)
        : _options(options), _keys(keys), _rejected(rejected)
    {
    }

    // The passing board closest to target; none when no deal passed.
    std::optional<BuiltLevel> Best(Rng& rng, const std::vector<LevelShape>& shapes, double floor, double target)
    {
        std::optional<BuiltLevel> best;
        std::string bestKey;
        for (const LevelShape& shape : shapes) {
            std::optional<solver::Board> board = shape.Deal(rng);
            if (!board) {
                ++_rejected.undealt;
                continue;
            }
            // The key lookup comes before the search so that a repeated board costs no solving.
            std::string key = BoardKey::Of(*board);
            if (_keys.contains(key)) {
                ++_rejected.duplicate;
                continue;
            }
            solver::SolveResult result = _search.Solve(*board, _options.budget);
            if (result.status != solver::SolveStatus::Solvable) {
                ++(result.status == solver::SolveStatus::Unsolvable ? _rejected.unsolvable : _rejected.unknown);
                continue;
            }
            const Difficulty difficulty = Difficulty::Measure(*board, result.moves);
            if (difficulty.score < floor) {
                ++_rejected.belowFloor;
                continue;
            }
            // The strict comparison keeps the earlier board on a tie, so the choice depends only
            // on the order of the deals. Id and file stay blank here for the caller to fill in.
            if (!best || std::abs(difficulty.score - target) < std::abs(best->difficulty.score - target)) {
                best = BuiltLevel{0, "", false, std::move(*board), std::move(result), difficulty};
                bestKey = std::move(key);
            }
        }
        if (best) {
            // Only the chosen board's key is recorded. Boards that passed but lost remain
            // available to later levels.
            _keys.insert(bestKey);
        }
        return best;
    }

    solver::Solver& Search() { return _search; }

private:
    const LevelSet::Options& _options;
    std::set<std::string>& _keys;
    Rejections& _rejected;
    solver::Solver _search;
};

// Creates missing folders and replaces the whole file. Binary mode keeps line breaks as they are,
// which the byte comparison in Differences relies on.
void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Output is buffered, so a failed write may show only once it is flushed.
    if (!out.flush()) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int BuiltLevel::Kinds() const
{
    std::set<int> kinds;
    for (const solver::Column& column : board.columns) {
        for (const solver::Figure& figure : column.figures) {
            kinds.insert(figure.kind);
        }
    }
    return static_cast<int>(kinds.size());
}

LevelSet LevelSet::Build(const Options& options)
{
    LevelSet set;
    std::set<std::string> keys;
    Dealer dealer(options, keys, set.rejected);

    for (int id = 1; id <= options.keep && id <= options.count; ++id) {
        BuiltLevel level;
        level.id = id;
        level.file = NumberedFile(id);
        level.kept = true;
        const std::string path = (fs::path(options.contentDir) / level.file).string();
        const solver::LevelReader::Result read = solver::LevelReader::Load(path);
        if (!read.Ok()) {
            throw std::runtime_error(read.Error());
        }
        level.board = *read;
        // Uses the dealer's solver so its buffers are shared with the dealt levels. An Unknown
        // result stops the build just as Unsolvable does, since a kept level has no other board to
        // fall back on.
        level.result = dealer.Search().Solve(level.board, options.budget);
        if (level.result.status != solver::SolveStatus::Solvable) {
            throw std::runtime_error(path + ": " + std::string(solver::ToString(level.result.status)));
        }
        // Recording the key also stops later deals from repeating a hand-made board.
        if (!keys.insert(BoardKey::Of(level.board)).second) {
            throw std::runtime_error(path + ": the same board as an earlier level");
        }
        level.difficulty = Difficulty::Measure(level.board, level.result.moves);
        set.numbered.push_back(std::move(level));
    }

    for (int id = options.keep + 1; id <= options.count; ++id) {
        Rng rng = StreamFor(options.seed, id);
        const LevelCurve::Plan plan = LevelCurve::For(id, options.count);
        // Level n sits at index n - 1, so this reads the level Window places earlier; with a
        // window of 10, Level11 is held to Level1's score. The guard keeps the index from going
        // below zero.
        const double floor = id > Difficulty::Window ? set.numbered[id - 1 - Difficulty::Window].difficulty.score : 0.0;
        // Stays empty until a round yields a passing board, which ends the loop below. The random
        // stream runs on between rounds, while floor and target stay the same.
        std::optional<BuiltLevel> best;
        // When no deal reaches the floor, more figures are hidden on the next round.
        for (int extra = 0; !best && extra <= 3 * solver::Column::MaxFigures; extra += 2) {
            std::vector<LevelShape> shapes;
            for (int a = 0; a < options.attempts; ++a) {
                LevelShape shape;
                shape.kinds = plan.kinds;
                shape.spare = plan.spare;
                shape.spread = plan.spread;
                // The + 1 makes hiddenMax reachable and keeps the argument positive, as Below
                // requires. Level11 of 200 has a plan of 0 to 2 hidden figures, so the first round
                // draws 0 to 2 and the second 2 to 4. Later rounds may ask for more than the board
                // has room for; those deals count as undealt.
                shape.hidden = plan.hiddenMin + extra + rng.Below(plan.hiddenMax - plan.hiddenMin + 1);
                shapes.push_back(shape);
            }
            best = dealer.Best(rng, shapes, floor, plan.target);
        }
        if (!best) {
            throw std::runtime_error("Level" + std::to_string(id) + ": no dealt board passed");
        }
        best->id = id;
        best->file = NumberedFile(id);
        set.numbered.push_back(std::move(*best));
    }

    for (const LevelCurve::Special& special : LevelCurve::Specials()) {
        Rng rng = StreamFor(options.seed, special.levelId);
        const std::vector<LevelShape> shapes(static_cast<std::size_t>(options.attempts), special.shape);
        // The curve's plain score for a board without spread or hidden figures: 48 for six kinds,
        // 57 for seven. The attempts share one shape and differ only in the deal, and there is no
        // second round.
        const double typical = 9.0 * special.shape.kinds - 6.0;
        std::optional<BuiltLevel> best = dealer.Best(rng, shapes, 0.0, typical);
        if (!best) {
            throw std::runtime_error("Level" + std::to_string(special.levelId) + ": no dealt board passed");
        }
        best->id = special.levelId;
        best->file = SpecialFile(special.levelId);
        set.specials.push_back(std::move(*best));
    }
    return set;
}

std::map<std::string, std::string> LevelSet::Files(const std::string& contentDir) const
{
    std::map<std::string, std::string> files;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::vector<BuiltLevel>* list : {&numbered, &specials}) {
        for (const BuiltLevel& level : *list) {
            entries.emplace_back(level.Address(), level.file);
            // Kept levels get a catalog entry but no text, so Write never overwrites a hand-made
            // file.
            if (!level.kept) {
                files[level.file] = LevelTemplate::Write(level.board, level.Address());
            }
        }
    }
    const fs::path catalogPath = fs::path(contentDir) / "catalog.json";
    // The catalog on disk is the source of the entries that are not levels, so it must exist and
    // parse before anything can be written or compared.
    const std::optional<std::string> catalog = CatalogLevels::Rewrite(ReadFile(catalogPath), entries);
    if (!catalog) {
        throw std::runtime_error(catalogPath.string() + ": not an asset catalog");
    }
    files["catalog.json"] = *catalog;
    return files;
}

std::vector<std::string> LevelSet::Stale(const std::string& contentDir) const
{
    std::set<std::string> shipped;
    for (const std::vector<BuiltLevel>* list : {&numbered, &specials}) {
        for (const BuiltLevel& level : *list) {
            shipped.insert(level.file);
        }
    }
    std::vector<std::string> stale;
    for (const std::string& folder : {std::string("levels"), std::string(SpecialFolder)}) {
        const fs::path path = fs::path(contentDir) / folder;
        if (!fs::is_directory(path)) {
            continue;
        }
        // The iterator does not descend, which is why the special folder is listed separately.
        for (const auto& entry : fs::directory_iterator(path)) {
            const std::string relative = folder + "/" + entry.path().filename().string();
            // Only names such as Level230.json qualify, so other files in these folders are left
            // alone. Kept levels are in the shipped set and are not reported either.
            if (entry.is_regular_file() && entry.path().extension() == ".json" &&
                CatalogLevels::IsLevelAddress(entry.path().stem().string()) && !shipped.contains(relative)) {
                stale.push_back(relative);
            }
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(stale.begin(), stale.end());
    return stale;
}

void LevelSet::Write(const std::string& contentDir) const
{
    // All texts are built before the first write, so an unreadable or malformed catalog throws
    // while the folder is still untouched.
    for (const auto& [file, text] : Files(contentDir)) {
        WriteFile(fs::path(contentDir) / file, text);
    }
    for (const std::string& file : Stale(contentDir)) {
        fs::remove(fs::path(contentDir) / file);
    }
}

std::vector<std::string> LevelSet::Differences(const std::string& contentDir) const
{
    std::vector<std::string> differ = Stale(contentDir);
    for (const auto& [file, text] : Files(contentDir)) {
        const fs::path path = fs::path(contentDir) / file;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream now;
        now << in.rdbuf();
        // A missing file leaves the stream failed and so counts as different.
        if (!in || now.str() != text) {
            differ.push_back(file);
        }
    }
    return differ;
}

std::string LevelSet::Report() const
{
    std::string text = "level,file,kinds,columns,empty,spare,hidden,moves,branching,score,states\n";
    char line[256];
    for (const std::vector<BuiltLevel>* list : {&numbered, &specials}) {
        for (const BuiltLevel& level : *list) {
            const bool spare = !level.board.columns.empty() && level.board.columns.back().spare;
            int empty = 0;
            for (const solver::Column& column : level.board.columns) {
                // The spare column has its own field and is left out here: six kinds with two
                // empty columns and a spare give columns 9, empty 2, spare 1.
                empty += !column.spare && column.figures.empty() ? 1 : 0;
            }
            std::snprintf(line, sizeof line, "%d,%s,%d,%zu,%d,%d,%d,%d,%.2f,%.2f,%llu\n", level.id, level.file.c_str(),
                          level.Kinds(), level.board.columns.size(), empty, spare ? 1 : 0, level.difficulty.hidden,
                          level.difficulty.moves, level.difficulty.branching, level.difficulty.score,
                          static_cast<unsigned long long>(level.result.statesExplored));
            text += line;
        }
    }
    return text;
}

} // namespace levelgen
