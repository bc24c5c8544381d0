#include "board/Solver.hpp"

#include <engine/base/Assert.hpp>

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

// Columns of one capacity group in ascending packed order: the canonical form, in which twins are one state.
template <class Layout> void SortGroup(const Layout& layout, Columns& cols, int g)
{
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

// Moves the value at `i` to its place in [begin, end), which is in order but for it; returns where it went.
int Reposition(Columns& cols, int begin, int end, int i)
{
    const std::uint32_t value = cols[i];
    for (; i > begin && cols[i - 1] > value; --i) {
        cols[i] = cols[i - 1];
    }
    for (; i + 1 < end && cols[i + 1] < value; ++i) {
        cols[i] = cols[i + 1];
    }
    cols[i] = value;
    return i;
}

// Back to canonical order after a move: `cols` is in order but at positions a and b, which now hold the values
// newA and newB.
template <class Layout>
void Recanonicalize(const Layout& layout, Columns& cols, int a, std::uint32_t newA, int b, std::uint32_t newB)
{
    const int group = layout.group[a];
    if (layout.group[b] != group) {
        cols[a] = newA;
        cols[b] = newB;
        Reposition(cols, layout.groupStart[group], layout.groupStart[group + 1], a);
        Reposition(cols, layout.groupStart[layout.group[b]], layout.groupStart[layout.group[b] + 1], b);
        return;
    }
    const int begin = layout.groupStart[group];
    const int end = layout.groupStart[group + 1];
    // b keeps its old value while a finds its place, so that the rest stays in order; b moved by one at most.
    cols[a] = newA;
    const int placed = Reposition(cols, begin, end, a);
    if (a < b && b <= placed) {
        --b;
    } else if (placed <= b && b < a) {
        ++b;
    }
    cols[b] = newB;
    Reposition(cols, begin, end, b);
}

template <class Layout> bool IsCanonical(const Layout& layout, const Columns& cols)
{
    for (int p = 1; p < layout.count; ++p) {
        if (layout.group[p] == layout.group[p - 1] && cols[p - 1] > cols[p]) {
            return false;
        }
    }
    return true;
}

template <class Layout> void Canonicalize(const Layout& layout, Columns& cols)
{
    for (int g = 0; g < layout.groups; ++g) {
        SortGroup(layout, cols, g);
    }
}

// Positions past the layout's count hold 0.
void PackState(const Columns& cols, std::uint64_t* words, int wordCount)
{
    for (int w = 0; w < wordCount; ++w) {
        const int p = w * ColumnsPerWord;
        words[w] = static_cast<std::uint64_t>(cols[p]) | static_cast<std::uint64_t>(cols[p + 1]) << ColumnBits |
                   static_cast<std::uint64_t>(cols[p + 2]) << (2 * ColumnBits);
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
// when the board is solved. The sum is kept per column so that a move, which changes two columns, updates it.
struct ColumnCost {
    int moves = 0;        // segments above the base, plus one for a base in a column too small for its kind
    int fittingKind = -1; // the base's kind when the column can hold that kind whole
};

template <class Layout> ColumnCost CostOf(const Layout& layout, std::uint32_t column, int position)
{
    ColumnCost cost;
    const int n = CountOf(column);
    if (n == 0) {
        return cost;
    }
    const int base = KindOf(SlotAt(column, 0));
    int previous = base;
    for (int i = 1; i < n; ++i) {
        const int kind = KindOf(SlotAt(column, i));
        if (kind != previous) {
            ++cost.moves;
            previous = kind;
        }
    }
    if (layout.capacity[position] < layout.kindTotal[base]) {
        ++cost.moves;
    } else {
        cost.fittingKind = base;
    }
    return cost;
}

// The cost of a column that holds one segment, of `kind`.
template <class Layout> ColumnCost BaseCost(const Layout& layout, int kind, int position)
{
    ColumnCost cost;
    if (layout.capacity[position] < layout.kindTotal[kind]) {
        cost.moves = 1;
    } else {
        cost.fittingKind = kind;
    }
    return cost;
}

// The heuristic of a whole board, as parts a move can update: the column sums and the fitting bases per kind.
struct CostSum {
    std::array<std::uint8_t, KindCount> fitting{};
    int moves = 0;
    int surplus = 0; // sum over kinds of the fitting bases beyond the first

    void Add(ColumnCost cost)
    {
        moves += cost.moves;
        if (cost.fittingKind >= 0) {
            surplus += fitting[cost.fittingKind]++ > 0 ? 1 : 0;
        }
    }
    void Remove(ColumnCost cost)
    {
        moves -= cost.moves;
        if (cost.fittingKind >= 0) {
            surplus -= --fitting[cost.fittingKind] > 0 ? 1 : 0;
        }
    }
    int Value() const { return moves + surplus; }
};

template <class Layout> CostSum CostsOf(const Layout& layout, const Columns& cols)
{
    CostSum sum;
    for (int p = 0; p < layout.count; ++p) {
        sum.Add(CostOf(layout, cols[p], p));
    }
    return sum;
}

// What is left of a column once `carried` figures left its top: hidden figures of the new top's kind are revealed,
// from the top down to the first hidden figure of another kind (visible figures on the way are passed over).
std::uint32_t AfterTaking(std::uint32_t source, int n, int carried)
{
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
    return source;
}

} // namespace

std::uint64_t Solver::HashOf(const std::uint64_t* words) const
{
    // The words are mixed side by side and the sum once at the end: no multiply waits on the one before.
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int w = 0; w < _wordsPerState; ++w) {
        h ^= std::rotl((words[w] + static_cast<std::uint64_t>(w)) * 0xBF58476D1CE4E5B9ull, 23 * w);
    }
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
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
        int w = 0;
        while (w < _wordsPerState && stored[w] == words[w]) {
            ++w;
        }
        if (w == _wordsPerState) {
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
    ReserveChildren();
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

void Solver::ReserveChildren()
{
    // Every position may move onto every other one.
    _children.reserve(MaxColumns * (MaxColumns - 1));
    _childWords.resize(static_cast<std::size_t>(MaxColumns) * (MaxColumns - 1) * MaxWords);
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
    ReserveChildren();

    Columns cols{};
    for (int p = 0; p < layout.count; ++p) {
        cols[p] = PackColumn(board.columns[layout.order[p]]);
    }
    Canonicalize(layout, cols);
    Words words{};
    PackState(cols, words.data(), _wordsPerState);
    _states.insert(_states.end(), words.begin(), words.begin() + _wordsPerState);
    _nodes.push_back({NoIndex, 0, static_cast<std::uint8_t>(CostsOf(layout, cols).Value()), 0, 0, 0});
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
        // The parent's bound in parts: the fitting bases per kind from the bases alone, the column sum from h; the
        // costs of single columns only where a move touches them.
        CostSum costs;
        for (int p = 0; p < layout.count; ++p) {
            if (cols[p] != 0) {
                const int base = KindOf(SlotAt(cols[p], 0));
                if (layout.capacity[p] >= layout.kindTotal[base]) {
                    costs.surplus += costs.fitting[base]++ > 0 ? 1 : 0;
                }
            }
        }
        costs.moves = node.h - costs.surplus;
        _children.clear();
        // Per position: figures, top slot code and free places, so that refused moves cost a few comparisons.
        std::array<int, MaxColumns> count{};
        std::array<int, MaxColumns> topSlot{};
        std::array<int, MaxColumns> room{};
        // Positions a figure of each kind may go onto (a hidden top of that kind accepts), and the empty positions
        // with room; a move is tried only where it is allowed, in the order of the positions.
        std::array<std::uint32_t, KindCount> accepting{};
        std::uint32_t empties = 0;
        for (int p = 0; p < layout.count; ++p) {
            count[p] = CountOf(cols[p]);
            room[p] = layout.capacity[p] - count[p];
            if (count[p] == 0) {
                empties |= room[p] > 0 ? 1u << p : 0u;
                continue;
            }
            topSlot[p] = SlotAt(cols[p], count[p] - 1);
            if (room[p] > 0) {
                accepting[KindOf(topSlot[p])] |= 1u << p;
            }
        }

        for (int from = 0; from < layout.count; ++from) {
            const int n = count[from];
            const int top = topSlot[from];
            if (n == 0 || HiddenOf(top)) {
                continue;
            }
            const int topKind = KindOf(top);
            int run = 1;
            while (run < n && SlotAt(cols[from], n - 1 - run) == top) {
                ++run;
            }
            // The column holds one run only and a move takes it all.
            const bool wholeColumn = run == n && n <= Board::MaxCarry;
            std::array<bool, MaxColumns> emptyTried{};
            for (std::uint32_t targets = (accepting[topKind] | empties) & ~(1u << from); targets != 0;
                 targets &= targets - 1) {
                const int to = std::countr_zero(targets);
                if (count[to] == 0) {
                    // Empty columns of one capacity are interchangeable; a whole column moved into a twin is no move.
                    if (emptyTried[layout.group[to]] ||
                        (wholeColumn && layout.group[to] == layout.group[from] && n <= layout.capacity[to])) {
                        continue;
                    }
                    emptyTried[layout.group[to]] = true;
                }
                const int carried = std::min({run, room[to], Board::MaxCarry});
                std::uint32_t target = cols[to];
                for (int i = 0; i < carried; ++i) {
                    target |= static_cast<std::uint32_t>(top) << (5 * (count[to] + i));
                }
                const std::uint32_t source = AfterTaking(cols[from], n, carried);
                // The bound follows from the move alone: figures put on their own kind change no term; a column
                // left with a figure of another kind on top loses a segment; a column emptied or newly filled
                // takes its base out of the sum or puts one in.
                CostSum childCosts = costs;
                if (carried < n) {
                    childCosts.moves -= KindOf(SlotAt(source, n - carried - 1)) != topKind ? 1 : 0;
                } else {
                    childCosts.Remove(BaseCost(layout, topKind, from));
                }
                if (count[to] == 0) {
                    childCosts.Add(BaseCost(layout, topKind, to));
                }
                const int childH = childCosts.Value();
                Columns child = cols;
                Recanonicalize(layout, child, from, source, to, target);
                GS_ASSERT(IsCanonical(layout, child), "a child is in canonical order");
                GS_ASSERT(childH == CostsOf(layout, child).Value(), "the bound carried through a move is the board's");
                std::uint64_t* childWords = _childWords.data() + _children.size() * _wordsPerState;
                PackState(child, childWords, _wordsPerState);
                const std::uint64_t hash = HashOf(childWords);
                __builtin_prefetch(_table.data() + (hash & (_table.size() - 1)));
                _children.push_back({hash, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                     static_cast<std::uint8_t>(childH)});
            }
        }

        // The table slots were fetched while the children were made; now the states they point at, then each child
        // is looked up and kept in the order it was made.
        const std::size_t mask = _table.size() - 1;
        for (const Child& c : _children) {
            const std::uint64_t entry = _table[c.hash & mask];
            if ((entry >> 32) == _tableGeneration) {
                const auto stored = static_cast<std::uint32_t>(entry);
                __builtin_prefetch(_states.data() + static_cast<std::size_t>(stored) * _wordsPerState);
            }
        }
        for (std::size_t i = 0; i < _children.size(); ++i) {
            const Child& c = _children[i];
            const std::uint64_t* childWords = _childWords.data() + i * _wordsPerState;
            const std::uint32_t found = Find(childWords, c.hash);
            if (found != NoIndex) {
                Node& other = _nodes[found];
                if (!other.closed && childG < other.g) {
                    other.g = static_cast<std::uint16_t>(childG);
                    other.parent = index;
                    other.from = c.from;
                    other.to = c.to;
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
            _states.insert(_states.end(), childWords, childWords + _wordsPerState);
            _nodes.push_back({index, static_cast<std::uint16_t>(childG), c.h, c.from, 0, c.to});
            if (_nodes.size() * 2 > _table.size()) {
                Grow();
            } else {
                Insert(childIndex, c.hash);
            }
            if (!Push(childIndex)) {
                Finish(SolveStatus::Unknown);
                return true;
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
