// Builds boards from short texts for tests: "A B ?C | - | B #0" (bottom to top, ?X hidden, #n capacity).
#pragma once

#include <board/Board.hpp>

#include <sstream>
#include <string>

namespace solver::test {

inline Board ParseBoard(const std::string& text)
{
    Board board;
    std::stringstream columns(text);
    std::string part;
    while (std::getline(columns, part, '|')) {
        Column column;
        std::stringstream tokens(part);
        std::string token;
        while (tokens >> token) {
            if (token == "-") {
                continue;
            }
            if (token[0] == '#') {
                column.capacity = std::stoi(token.substr(1));
                column.spare = column.capacity < Column::MaxFigures;
                continue;
            }
            Figure figure;
            figure.hidden = token[0] == '?';
            figure.kind = static_cast<std::uint8_t>(token.back() - 'A');
            column.figures.push_back(figure);
        }
        board.columns.push_back(column);
    }
    return board;
}

} // namespace solver::test
