#include "board/Solver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace solver {

namespace {

// A column packs into 20 bits: four 5-bit slots, bottom first; slot code 0 is empty, else 1 + kind * 2 + hidden.
// Slots fill from the bottom without gaps, so the count follows from the highest set bit.
constexpr int ColumnsPerWord = 3;
constexpr int ColumnBits = 20;
constexpr std::uint32_t ColumnMask = (1u << ColumnBits) - 1;
constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;
constexpr int MaxWords = (Solver::MaxColumns + ColumnsPerWord - 1) / ColumnsPerWord;
// Bucket key = f * HSpan + h: lowest f first, then lowest h (deepest node) among equal f.
constexpr std::size_t HSpan = 128;
// f = g + h stays below this: g is capped at MaxMoves and h below HSpan.
constexpr std::size_t BucketCount = (Solver::MaxMoves + 1 + HSpan) * HSpan;

using Columns = std::array<std::uint32_t, Solver::MaxColumns>;
using Words = std::array<std::uint64_t, MaxWords>;

int SlotAt(std::uint32_t column, int i)
{
    return static_cast<int>((column >> (5 * i)) & 31u);
}
int CountOf(std::uint32_t column)
{
    return (std::bit_width(column) + 4) / 5;
}
int KindOf(int slot)
{
    return (slot - 1) >> 1;
}
bool HiddenOf(int slot)
{
    return ((slot - 1) & 1) != 0;
}

std::uint32_t PackColumn(const Column& column)
{
    std::uint32_t packed = 0;
    for (int i = 0; i < column.Count(); ++i) {
        const Figure& f = column.figures[i];
        packed |= static_cast<std::uint32_t>(1 + f.kind * 2 + (f.hidden ? 1 : 0)) << (5 * i);
    }
    return packed;
}

// Stable and allocation-free (std::stable_sort may take a buffer from the heap); the ranges hold at most 24.
template <class It, class Less> void InsertionSort(It begin, It end, Less less)
{
    for (It i = begin; i != end; ++i) {
        auto value = *i;
        It j = i;
        for (; j != begin && less(value, *(j - 1)); --j) {
            *j = *(j - 1);
        }
        *j = value;
    }
}

template <class Layout> void Canonicalize(const Layout& layout, Columns& cols)
{
    for (int g = 0; g < layout.groups; ++g) {
        const int begin = layout.groupStart[g];
        const int end = layout.groupStart[g + 1];
        for (int i = begin + 1; i < end; ++i) {
            const std::uint32_t value = cols[i];
            int j = i;
            for (; j > begin && cols[j - 1] > value; --j) {
                cols[j] = cols[j - 1];
            }
            cols[j] = value;
        }
    }
}

template <class Layout> void PackState(const Layout& layout, const Columns& cols, std::uint64_t* words, int wordCount)
{
    std::fill(words, words + wordCount, 0);
    for (int p = 0; p < layout.count; ++p) {
        words[p / ColumnsPerWord] |= static_cast<std::uint64_t>(cols[p]) << (ColumnBits * (p % ColumnsPerWord));
    }
}

template <class Layout> void UnpackState(const Layout& layout, const std::uint64_t* words, Columns& cols)
{
    for (int p = 0; p < layout.count; ++p) {
        cols[p] =
            static_cast<std::uint32_t>(words[p / ColumnsPerWord] >> (ColumnBits * (p % ColumnsPerWord))) & ColumnMask;
    }
}

// Lower bound on the moves left. Every same-kind segment above a column's base segment must be taken away at least
// once; a base in a column too small for its kind must leave once; of the other bases of one kind all but one must
// leave. A single move takes from one column, so it lowers this sum by at most one (consistent), and it is 0 exactly
// when the board is solved.
template <class Layout> int Heuristic(const Layout& layout, const Columns& cols)
{
    int h = 0;
    std::array<int, KindCount> fittingBases{};
    for (int p = 0; p < layout.count; ++p) {
        const std::uint32_t column = cols[p];
        const int n = CountOf(column);
        if (n == 0) {
            continue;
        }
        const int base = KindOf(SlotAt(column, 0));
        int i = 1;
        while (i < n && KindOf(SlotAt(column, i)) == base) {
            ++i;
        }
        int previous = base;
        for (; i < n; ++i) {
            const int kind = KindOf(SlotAt(column, i));
            if (kind != previous) {
                ++h;
                previous = kind;
            }
        }
        if (layout.capacity[p] < layout.kindTotal[base]) {
            ++h;
        } else {
            ++fittingBases[base];
        }
    }
    for (const int bases : fittingBases) {
        h += bases > 1 ? bases - 1 : 0;
    }
    return h;
}

// Takes the run from position `from` to `to` in place; returns the figures carried (0 = refused).
template <class Layout> int ApplyPacked(const Layout& layout, Columns& cols, int from, int to)
{
    std::uint32_t source = cols[from];
    std::uint32_t target = cols[to];
    const int n = CountOf(source);
    if (n == 0) {
        return 0;
    }
    const int top = SlotAt(source, n - 1);
    if (HiddenOf(top)) {
        return 0;
    }
    const int m = CountOf(target);
    const int room = layout.capacity[to] - m;
    if (room <= 0 || (m > 0 && KindOf(SlotAt(target, m - 1)) != KindOf(top))) {
        return 0;
    }
    int run = 1;
    while (run < n && SlotAt(source, n - 1 - run) == top) {
        ++run;
    }
    const int carried = std::min({run, room, Board::MaxCarry});
    for (int i = 0; i < carried; ++i) {
        target |= static_cast<std::uint32_t>(top) << (5 * (m + i));
    }
    const int left = n - carried;
    source &= (1u << (5 * left)) - 1;
    if (left > 0) {
        const int kind = KindOf(SlotAt(source, left - 1));
        for (int i = left - 1; i >= 0; --i) {
            const int slot = SlotAt(source, i);
            if (!HiddenOf(slot)) {
                continue;
            }
            if (KindOf(slot) != kind) {
                break;
            }
            // The visible code of a kind is one below its hidden code.
            source = (source & ~(31u << (5 * i))) | (static_cast<std::uint32_t>(slot - 1) << (5 * i));
        }
    }
    cols[from] = source;
    cols[to] = target;
    return carried;
}

} // namespace

std::uint64_t Solver::HashOf(const std::uint64_t* words) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int w = 0; w < _wordsPerState; ++w) {
        h ^= words[w];
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

std::uint32_t Solver::Find(const std::uint64_t* words, std::uint64_t hash) const
{
    const std::size_t mask = _table.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = _table[slot];
        if ((entry >> 32) != _tableGeneration) {
            return NoIndex;
        }
        const auto index = static_cast<std::uint32_t>(entry);
        const std::uint64_t* stored = _states.data() + static_cast<std::size_t>(index) * _wordsPerState;
        if (std::memcmp(stored, words, sizeof(std::uint64_t) * _wordsPerState) == 0) {
            return index;
        }
    }
}

void Solver::Insert(std::uint32_t index, std::uint64_t hash)
{
    const std::size_t mask = _table.size() - 1;
    std::size_t slot = hash & mask;
    while ((_table[slot] >> 32) == _tableGeneration) {
        slot = (slot + 1) & mask;
    }
    _table[slot] = (static_cast<std::uint64_t>(_tableGeneration) << 32) | index;
}

void Solver::Grow()
{
    _table.assign(_table.size() * 2, 0);
    for (std::uint32_t i = 0; i < _nodes.size(); ++i) {
        Insert(i, HashOf(_states.data() + static_cast<std::size_t>(i) * _wordsPerState));
    }
}

bool Solver::Push(std::uint32_t index)
{
    const Node& node = _nodes[index];
    const std::size_t key = (static_cast<std::size_t>(node.g) + node.h) * HSpan + node.h;
    if (key >= _heads.size()) {
        return false;
    }
    std::uint32_t entry = _freeEntry;
    if (entry != NoIndex) {
        _freeEntry = _entries[entry].next;
        _entries[entry] = {index, _heads[key]};
    } else {
        if (_entries.size() >= 2 * _budget + 1) {
            return false;
        }
        entry = static_cast<std::uint32_t>(_entries.size());
        _entries.push_back({index, _heads[key]});
    }
    _heads[key] = entry;
    _lowestBucket = std::min(_lowestBucket, key);
    return true;
}

std::uint32_t Solver::PopLowest()
{
    while (_lowestBucket < _heads.size() && _heads[_lowestBucket] == NoIndex) {
        ++_lowestBucket;
    }
    if (_lowestBucket >= _heads.size()) {
        return NoIndex;
    }
    const std::uint32_t entry = _heads[_lowestBucket];
    const std::uint32_t index = _entries[entry].node;
    _heads[_lowestBucket] = _entries[entry].next;
    _entries[entry].next = _freeEntry;
    _freeEntry = entry;
    return index;
}

void Solver::Reserve(std::uint64_t budget, int columns)
{
    const int words = (std::clamp(columns, 1, MaxColumns) + ColumnsPerWord - 1) / ColumnsPerWord;
    _states.reserve(static_cast<std::size_t>(budget) * words);
    _nodes.reserve(budget);
    const std::size_t fullTable = std::bit_ceil(static_cast<std::size_t>(2 * budget + 2));
    if (_table.size() < fullTable) {
        _table.assign(fullTable, 0); // filled here, once, rather than in the first slice of a search
        _tableGeneration = 0;
    }
    _entries.reserve(2 * budget + 1);
    _heads.reserve(BucketCount);
    _result.moves.reserve(MaxMoves);
    _path.reserve(MaxMoves);
    for (Board* board : {&_start, &_replay}) {
        board->columns.reserve(MaxColumns);
    }
}

std::size_t Solver::ReservedBytes() const
{
    return _states.capacity() * sizeof(std::uint64_t) + _nodes.capacity() * sizeof(Node) +
           _table.capacity() * sizeof(std::uint64_t) + _entries.capacity() * sizeof(Entry) +
           _heads.capacity() * sizeof(std::uint32_t);
}

void Solver::Finish(SolveStatus status)
{
    _result.status = status;
    _result.statesExplored = _nodes.size();
    _done = true;
}

void Solver::Start(const Board& board, std::uint64_t budget)
{
    _done = false;
    _result.status = SolveStatus::Unknown;
    _result.moves.clear();
    _result.statesExplored = 0;
    _budget = std::max<std::uint64_t>(budget, 1);

    Layout& layout = _layout;
    layout = Layout{};
    layout.count = static_cast<int>(board.columns.size());
    if (layout.count > MaxColumns) {
        _done = true;
        throw std::invalid_argument("the solver takes at most 24 columns");
    }
    int maxCapacity = 0;
    for (const Column& column : board.columns) {
        if (column.Count() > Column::MaxFigures || column.capacity < 0 || column.capacity > Column::MaxFigures) {
            _done = true;
            throw std::invalid_argument("a column holds at most 4 figures and 4 segments");
        }
        for (const Figure& f : column.figures) {
            if (f.kind >= KindCount) {
                _done = true;
                throw std::invalid_argument("figure kinds are 0-11");
            }
        }
        maxCapacity = std::max(maxCapacity, column.capacity);
    }
    // Copied column by column so that a warm Solver keeps its figure buffers.
    _start.columns.resize(board.columns.size());
    for (std::size_t c = 0; c < board.columns.size(); ++c) {
        // Room for a full column once, so that a later start with a fuller column copies without allocating.
        _start.columns[c].figures.reserve(Column::MaxFigures);
        _start.columns[c] = board.columns[c];
    }
    layout.kindTotal = board.KindTotals();
    if (board.IsSolved()) {
        _nodes.clear();
        Finish(SolveStatus::Solvable);
        _result.statesExplored = 1;
        return;
    }
    for (const int total : layout.kindTotal) {
        if (total > maxCapacity) {
            _nodes.clear();
            Finish(SolveStatus::Unsolvable); // no column can ever hold that kind whole
            return;
        }
    }

    for (int i = 0; i < layout.count; ++i) {
        layout.order[i] = i;
    }
    InsertionSort(layout.order.begin(), layout.order.begin() + layout.count,
                  [&](int a, int b) { return board.columns[a].capacity < board.columns[b].capacity; });
    for (int p = 0; p < layout.count; ++p) {
        layout.capacity[p] = board.columns[layout.order[p]].capacity;
        if (p == 0 || layout.capacity[p] != layout.capacity[p - 1]) {
            layout.groupStart[layout.groups++] = p;
        }
        layout.group[p] = layout.groups - 1;
    }
    layout.groupStart[layout.groups] = layout.count;

    _wordsPerState = (layout.count + ColumnsPerWord - 1) / ColumnsPerWord;
    _states.clear();
    _nodes.clear();
    _entries.clear();
    _freeEntry = NoIndex;
    // A reserved table starts at the size the budget needs: growing it rehashes every state in one go, which
    // would make one slice of a sliced search far longer than the others.
    // Entries of earlier searches are told apart by their generation, so a warm table is never cleared.
    const std::size_t fullTable = std::bit_ceil(static_cast<std::size_t>(2 * _budget + 2));
    if (_table.capacity() >= fullTable) {
        if (_table.size() != fullTable) {
            _table.assign(fullTable, 0);
        }
    } else {
        _table.assign(4096, 0);
    }
    if (++_tableGeneration == 0) {
        _table.assign(_table.size(), 0);
        _tableGeneration = 1;
    }
    _heads.assign(BucketCount, NoIndex);
    _lowestBucket = 0;

    Columns cols{};
    for (int p = 0; p < layout.count; ++p) {
        cols[p] = PackColumn(board.columns[layout.order[p]]);
    }
    Canonicalize(layout, cols);
    Words words{};
    PackState(layout, cols, words.data(), _wordsPerState);
    _states.insert(_states.end(), words.begin(), words.begin() + _wordsPerState);
    _nodes.push_back({NoIndex, 0, static_cast<std::uint8_t>(Heuristic(layout, cols)), 0, 0, 0});
    Insert(0, HashOf(words.data()));
    Push(0);
}

bool Solver::Run(std::uint64_t maxExpansions, Clock::time_point deadline)
{
    if (_done) {
        return true;
    }
    const Layout& layout = _layout;
    const bool timed = deadline != Clock::time_point::max();
    Columns cols{};
    Words words{};
    for (std::uint64_t expanded = 0; expanded < maxExpansions; ++expanded) {
        if (timed && expanded % ClockStride == 0 && Clock::now() >= deadline) {
            return false;
        }
        const std::uint32_t index = PopLowest();
        if (index == NoIndex) {
            Finish(SolveStatus::Unsolvable);
            return true;
        }
        Node& node = _nodes[index];
        const std::size_t key = _lowestBucket;
        if (node.closed || (static_cast<std::size_t>(node.g) + node.h) * HSpan + node.h != key) {
            continue; // stale entry left behind by a shorter path
        }
        node.closed = 1;
        if (node.h == 0) {
            BuildPath(index);
            return true;
        }
        const int childG = node.g + 1;
        if (childG > MaxMoves) {
            Finish(SolveStatus::Unknown); // f only grows from here: every other open state is as long
            return true;
        }
        UnpackState(layout, _states.data() + static_cast<std::size_t>(index) * _wordsPerState, cols);

        for (int from = 0; from < layout.count; ++from) {
            if (cols[from] == 0) {
                continue;
            }
            const bool wholeColumn = [&] {
                const int n = CountOf(cols[from]);
                const int top = SlotAt(cols[from], n - 1);
                for (int i = 0; i < n; ++i) {
                    if (SlotAt(cols[from], i) != top) {
                        return false;
                    }
                }
                return n <= Board::MaxCarry;
            }();
            std::array<bool, MaxColumns> emptyTried{};
            for (int to = 0; to < layout.count; ++to) {
                if (to == from) {
                    continue;
                }
                if (cols[to] == 0) {
                    // Empty columns of one capacity are interchangeable; a whole column moved into a twin is no move.
                    if (emptyTried[layout.group[to]] || (wholeColumn && layout.group[to] == layout.group[from] &&
                                                         CountOf(cols[from]) <= layout.capacity[to])) {
                        continue;
                    }
                    emptyTried[layout.group[to]] = true;
                }
                Columns child = cols;
                if (ApplyPacked(layout, child, from, to) == 0) {
                    continue;
                }
                Canonicalize(layout, child);
                PackState(layout, child, words.data(), _wordsPerState);
                const std::uint64_t hash = HashOf(words.data());
                const std::uint32_t found = Find(words.data(), hash);
                if (found != NoIndex) {
                    Node& other = _nodes[found];
                    if (!other.closed && childG < other.g) {
                        other.g = static_cast<std::uint16_t>(childG);
                        other.parent = index;
                        other.from = static_cast<std::uint8_t>(from);
                        other.to = static_cast<std::uint8_t>(to);
                        if (!Push(found)) {
                            Finish(SolveStatus::Unknown);
                            return true;
                        }
                    }
                    continue;
                }
                if (_nodes.size() >= _budget) {
                    Finish(SolveStatus::Unknown);
                    return true;
                }
                const auto childIndex = static_cast<std::uint32_t>(_nodes.size());
                _states.insert(_states.end(), words.begin(), words.begin() + _wordsPerState);
                _nodes.push_back({index, static_cast<std::uint16_t>(childG),
                                  static_cast<std::uint8_t>(Heuristic(layout, child)), static_cast<std::uint8_t>(from),
                                  0, static_cast<std::uint8_t>(to)});
                if (_nodes.size() * 2 > _table.size()) {
                    Grow();
                } else {
                    Insert(childIndex, hash);
                }
                if (!Push(childIndex)) {
                    Finish(SolveStatus::Unknown);
                    return true;
                }
            }
        }
    }
    return false;
}

void Solver::BuildPath(std::uint32_t goal)
{
    const Layout& layout = _layout;
    // Replay the canonical moves on the level's own column order; the Board rule must agree at every step.
    _path.clear();
    for (std::uint32_t i = goal; _nodes[i].parent != NoIndex; i = _nodes[i].parent) {
        _path.emplace_back(static_cast<int>(_nodes[i].from), static_cast<int>(_nodes[i].to));
    }
    std::reverse(_path.begin(), _path.end());
    _replay.columns.resize(_start.columns.size());
    for (std::size_t c = 0; c < _start.columns.size(); ++c) {
        _replay.columns[c] = _start.columns[c];
    }
    for (const auto& [from, to] : _path) {
        std::array<int, MaxColumns> perm = layout.order;
        std::array<std::uint32_t, MaxColumns> packed{};
        for (int c = 0; c < layout.count; ++c) {
            packed[c] = PackColumn(_replay.columns[c]);
        }
        for (int g = 0; g < layout.groups; ++g) {
            InsertionSort(perm.begin() + layout.groupStart[g], perm.begin() + layout.groupStart[g + 1],
                          [&](int a, int b) { return packed[a] < packed[b]; });
        }
        const Move move{perm[from], perm[to]};
        if (_replay.Apply(move) == 0) {
            _done = true;
            throw std::logic_error("solver: a found move is refused by the board rule");
        }
        _result.moves.push_back(move);
    }
    if (!_replay.IsSolved()) {
        _done = true;
        throw std::logic_error("solver: the found moves do not solve the board");
    }
    Finish(SolveStatus::Solvable);
}

SolveResult Solver::Solve(const Board& board, std::uint64_t budget)
{
    Start(board, budget);
    while (!Run(std::numeric_limits<std::uint64_t>::max())) {
    }
    return _result;
}

SolveResult Solve(const Board& board, std::uint64_t budget)
{
    Solver solver;
    return solver.Solve(board, budget);
}

} // namespace solver
