// The board solver's verdict on boards under the running play state: what each kind of stuck or solvable board
// gives, after moves, step backs and added segments.
#include "PlayFixture.hpp"

#include "game/solver/BoardSolver.hpp"

#include "AllocationCounter.hpp"

#include <gtest/gtest.h>

namespace {

using gs::test::Figure;
using Kind = Game::Solving::BoardVerdict::Kind;

// A running play state with the solver's verdict at hand. The solver is one shared instance, so it
// is reset on both ends to keep a board or verdict from reaching the next play. It is no gtest
// fixture, so a test can create one per case.
class VerdictPlay : public gs::test::PlayFixture {
public:
    VerdictPlay() { Game::Solving::BoardSolver::ResetForTests(); }
    ~VerdictPlay() { Game::Solving::BoardSolver::ResetForTests(); }

    static const Game::Solving::BoardVerdict& Verdict() { return Game::Solving::BoardSolver::Instance().Verdict(); }

    // Frames with the play state's tick until the search has ended.
    const Game::Solving::BoardVerdict& Think(int maxFrames = 300)
    {
        // Each pass runs one engine frame and one timer step, which ticks the play state. If the
        // search has not ended after maxFrames, the verdict returned is still Pending.
        for (int i = 0; i < maxFrames; ++i) {
            engine.Frames(1, gs::test::Tick);
            timer->StepFrame();
            if (Verdict().kind != Kind::Pending) {
                break;
            }
        }
        return Verdict();
    }
    // The lift has to settle before the second tap, so that this tap is taken as the target of the
    // move.
    void Move(int from, int to)
    {
        TapAndSettle(from, "lift");
        TapAndSettle(to, "move");
    }
};

// "A B" is a column holding A at the bottom, B on top; a leading ? hides the figure.
std::vector<Figure> Stack(const std::string& text)
{
    // Characters are read bottom to top and spaces skipped, so "?A B" gives a hidden A under a
    // visible B. A ? must be followed directly by its letter, as the index steps over both.
    std::vector<Figure> figures;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '?') {
            figures.push_back({text[++i], true});
        } else if (text[i] != ' ') {
            figures.push_back({text[i], false});
        }
    }
    return figures;
}

// One board with its expected verdict. With spareLast set, the last column is the spare one, which
// can grow by segments.
struct BoardCase {
    const char* name;
    std::vector<std::string> columns;
    bool spareLast;
    Kind kind;
    int moves;        // when solvable
    bool noLegalMove; // known at once
};

TEST(BoardVerdictTest, EachKindOfBoardGetsItsVerdict)
{
    // As an example, the hidden-figure board takes 3 moves: B to the empty column, A onto the
    // revealed A, then B back onto the revealed B.
    const std::vector<BoardCase> cases = {
        {"no legal move at all", {"A B A B", "B A B A"}, false, Kind::DeadEnd, 0, true},
        {"legal moves but no solution", {"A B", "A B B A", "A B"}, false, Kind::DeadEnd, 0, false},
        {"stuck until the spare column grows", {"B B B A", "A A B A", ""}, true, Kind::Solvable, 4, true},
        {"solvable, the spare column on the way", {"A", "A B B", "A A B B", ""}, true, Kind::Solvable, 4, false},
        {"hidden figures revealed on the way", {"?A B", "?B A", ""}, false, Kind::Solvable, 3, false},
        {"already solved", {"A A A A", "B B B B", ""}, false, Kind::Solvable, 0, false},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        VerdictPlay play;
        std::vector<std::vector<Figure>> columns;
        for (const std::string& text : c.columns) {
            columns.push_back(Stack(text));
        }
        play.Board(columns, c.spareLast);
        play.Play();
        const auto& verdict = play.Think();
        EXPECT_EQ(verdict.kind, c.kind) << Game::Solving::ToString(verdict.kind);
        EXPECT_EQ(verdict.noLegalMove, c.noLegalMove);
        // Stuck covers more than a dead end: the board that waits for its spare column is
        // Solvable, yet no move is legal now.
        EXPECT_EQ(verdict.Stuck(), c.kind == Kind::DeadEnd || c.noLegalMove);
        if (c.kind == Kind::Solvable) {
            EXPECT_EQ(verdict.moves, c.moves);
        }
    }
}

TEST(BoardVerdictTest, NoLegalMoveIsKnownInTheFirstFrame)
{
    VerdictPlay p;
    p.Board({Stack("A B A B"), Stack("B A B A")});
    p.Play();
    // A single frame and no Think, because the lack of a legal move must be known at once, whether
    // or not the search has ended.
    p.engine.Frames(1, gs::test::Tick);
    p.timer->StepFrame();
    EXPECT_TRUE(p.Verdict().noLegalMove);
    EXPECT_TRUE(p.Verdict().Stuck());
}

TEST(BoardVerdictTest, AMoveIntoADeadEndAndTheStepBackOutOfIt)
{
    VerdictPlay p;
    // Solved in 4 moves, equal figures on top moving together: BB to the empty column, A onto AA,
    // BB onto BB, and the last A onto AAA.
    p.Board({Stack("A B B A"), Stack("A A B B"), Stack("")});
    p.Play();
    EXPECT_EQ(p.Think().kind, Kind::Solvable);
    EXPECT_EQ(p.Verdict().moves, 4);
    const std::uint64_t start = p.Verdict().boardKey;

    p.Move(0, 2); // the lone A into the empty column: the Bs can no longer gather
    EXPECT_EQ(p.Think().kind, Kind::DeadEnd);
    EXPECT_FALSE(p.Verdict().noLegalMove);
    EXPECT_NE(p.Verdict().boardKey, start);

    // The step back must restore the very same board, so the key equals the one taken at the
    // start, not just the verdict.
    p.StepBack("step back");
    EXPECT_EQ(p.Think().kind, Kind::Solvable);
    EXPECT_EQ(p.Verdict().moves, 4);
    EXPECT_EQ(p.Verdict().boardKey, start);
}

TEST(BoardVerdictTest, TheLiftedFigureCountsOnItsColumn)
{
    VerdictPlay p;
    p.Board({Stack("?A B"), Stack("?B A"), Stack("")});
    p.Play();
    EXPECT_EQ(p.Think().kind, Kind::Solvable);
    // The key stands for the board, so an unchanged key after the lift shows that the raised
    // figure still counts on its column and the move count stays at 3.
    const std::uint64_t before = p.Verdict().boardKey;
    p.TapAndSettle(0, "lift");
    ASSERT_NE(p.Player().View, nullptr);
    p.Think();
    EXPECT_EQ(p.Verdict().boardKey, before);
    EXPECT_EQ(p.Verdict().moves, 3);
}

TEST(BoardVerdictTest, AnAddedSegmentIsANewBoard)
{
    VerdictPlay p;
    p.Board({Stack("B B B A"), Stack("A A B A"), Stack("")}, true);
    p.Play();
    EXPECT_TRUE(p.Think().noLegalMove);
    EXPECT_TRUE(p.Verdict().nextNeedsPillar);
    // No figure moves here; only the spare column gains a segment. The solver must take that as a
    // changed board and drop its earlier finding that no move is legal.
    p.board->AddColumnPillar();
    EXPECT_EQ(p.Think().kind, Kind::Solvable);
    EXPECT_FALSE(p.Verdict().noLegalMove);
    EXPECT_FALSE(p.Verdict().nextNeedsPillar);
    EXPECT_EQ(p.Verdict().moves, 4);
}

TEST(BoardVerdictTest, ABudgetThatRunsOutIsUnknownNeverADeadEnd)
{
    VerdictPlay p;
    // The budget is lowered before play starts. Three states are too few to finish this search,
    // and running out proves nothing either way, so the board must not count as stuck.
    p.config->SolverStateBudget = 3;
    p.Board({Stack("A B C A"), Stack("B C A B"), Stack("C A B C"), Stack(""), Stack("")});
    p.Play();
    EXPECT_EQ(p.Think().kind, Kind::Unknown);
    EXPECT_FALSE(p.Verdict().Stuck());
}

TEST(BoardVerdictTest, OffWhenThePlayStateEnds)
{
    VerdictPlay p;
    p.Board({Stack("A B"), Stack("A B B A"), Stack("A B")});
    p.Play();
    EXPECT_EQ(p.Think().kind, Kind::DeadEnd);
    // The verdict had already settled as a dead end. Disposing the state manager must withdraw it,
    // so that no stale result outlives the play state.
    p.stateManager->Dispose();
    EXPECT_EQ(p.Verdict().kind, Kind::Off);
}

} // namespace

namespace {

TEST(BoardVerdictTest, SteadyFramesAndASearchOnAKnownBoardShapeAllocateNothing)
{
    VerdictPlay p;
    p.Board({Stack("A B B A"), Stack("A A B B"), Stack("")});
    // The solver is ticked directly, without engine frames or the play state, so that only its own
    // work falls under the allocation count.
    Game::Solving::BoardSolver& solver = Game::Solving::BoardSolver::Instance();
    Game::Solving::BoardSolver::Frame frame;
    frame.board = &p.board->Board();
    solver.Tick(frame); // the first search sizes the buffers
    while (solver.Verdict().kind == Kind::Pending) {
        solver.Tick(frame);
    }
    Game::Solving::BoardSolver::Frame busy = frame;
    busy.busy = true;
    // Counting starts after the first search and after both frames are built, so the buffers sized
    // by that search are not included.
    gs::test::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        solver.Tick(frame); // steady: the same board
    }
    solver.Tick(busy); // a move in flight, then the board searched again from scratch
    // The loop ticks once before it looks at the verdict, so the tick after the busy one runs
    // whatever verdict was left behind.
    do {
        solver.Tick(frame);
    } while (solver.Verdict().kind == Kind::Pending);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(solver.Verdict().kind, Kind::Solvable);
}

} // namespace
