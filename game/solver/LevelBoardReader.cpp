/*
 * Turns the live columns of a level into the plain board the solver works on, and tells how many
 * segments the spare column has. Column c of the view becomes column c of the board, so a move
 * found by the solver can be read back as column indices. Too many columns, too many figures or an
 * unknown kind reject the whole board with a message; the copy stops at that point and leaves the
 * output partly filled.
 */
#include "game/solver/LevelBoardReader.hpp"

#include "game/level/ColumnController.hpp"
#include "game/level/LevelView.hpp"
#include "game/level/PlayerView.hpp"

#include <board/Solver.hpp>

namespace Game::Solving {

bool LevelBoardReader::Read(const Level::LevelView& view, const Options& options, solver::Board& out,
                            std::string& error)
{
    const std::vector<Level::ColumnController*>& columns = view.Columns();
    if (columns.size() > static_cast<std::size_t>(solver::Solver::MaxColumns)) {
        error = "the board has " + std::to_string(columns.size()) + " columns, the solver takes 24";
        return false;
    }
    out.columns.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        solver::Column& column = out.columns[c];
        column.figures.clear();
        // Room for a full column from the first read on: a column filling up in a frame of play allocates nothing.
        column.figures.reserve(solver::Column::MaxFigures);
        const Level::ColumnController* source = columns[c];
        // A missing column keeps its place as an empty one of capacity 0; skipping it would shift
        // the indices of the columns behind it.
        if (source == nullptr) {
            column.capacity = 0;
            column.spare = false;
            continue;
        }
        column.spare = source->columnState == Level::EColumnState::Spare;
        const int segments = static_cast<int>(source->pillars.size());
        // A spare column with 2 segments gets capacity 2, or MaxFigures when growSpare is set;
        // other columns ignore the option.
        column.capacity = column.spare && options.growSpare ? solver::Column::MaxFigures : segments;
        if (column.capacity > solver::Column::MaxFigures) {
            column.capacity = solver::Column::MaxFigures;
        }
        // The lifted figure is absent from the list, so it is added to the count before the limit
        // is checked.
        const std::size_t count = source->PlayerViews.size() + (source == options.liftedFrom ? 1 : 0);
        if (count > static_cast<std::size_t>(solver::Column::MaxFigures)) {
            error = "column " + std::to_string(c) + " holds " + std::to_string(count) + " figures";
            return false;
        }
        auto add = [&](const Level::PlayerView* figure) {
            const int kind = figure->ID();
            if (kind < 0 || kind >= solver::KindCount) {
                error = "column " + std::to_string(c) + " holds a figure of kind " + std::to_string(kind);
                return false;
            }
            column.figures.push_back({static_cast<std::uint8_t>(kind), figure->Enum() == Level::PlayerEnum::Question});
            return true;
        };
        for (const Level::PlayerView* figure : source->PlayerViews) {
            if (figure != nullptr && !add(figure)) {
                return false;
            }
        }
        // Appended after the listed figures, so the lifted one is last in its column again.
        if (source == options.liftedFrom && options.lifted != nullptr && !add(options.lifted)) {
            return false;
        }
    }
    return true;
}

int LevelBoardReader::SpareSegments(const Level::LevelView& view)
{
    for (const Level::ColumnController* column : view.Columns()) {
        if (column != nullptr && column->columnState == Level::EColumnState::Spare) {
            return static_cast<int>(column->pillars.size());
        }
    }
    return -1;
}

} // namespace Game::Solving
