// Level files as the solver reads them, with and without the add-pillar aid.
#include "FuzzInput.hpp"

#include <board/LevelReader.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto text = gs::fuzz::AsText(data, size);
    for (int sparePillars : {0, 1}) {
        const auto result = solver::LevelReader::Parse(text, "Level1.json", sparePillars);
        if (!result.Ok()) {
            if (result.Error().empty()) {
                gs::fuzz::Fail("a refused level gives no reason");
            }
            continue;
        }
        // A board the reader accepted must be safe to play on: a few moves over whatever it holds.
        solver::Board board = *result;
        board.KindTotals();
        board.Describe();
        for (int step = 0; step < 8 && !board.IsSolved(); ++step) {
            const auto moves = board.LegalMoves();
            if (moves.empty()) {
                break;
            }
            if (board.Apply(moves[static_cast<std::size_t>(step) % moves.size()]) == 0) {
                gs::fuzz::Fail("a listed legal move was refused");
            }
        }
    }
    return 0;
}
