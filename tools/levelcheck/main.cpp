// levelcheck: proves level files solvable; see LevelCheck::Usage.
#include "board/LevelCheck.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return solver::LevelCheck::Run(args, std::cout, std::cerr);
}
