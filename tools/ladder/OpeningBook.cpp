/*
 * Reads engine-match openings from text, one per line, and checks each stone against the board and
 * the stones before it. ReadOpeningBookFile only opens the file and hands the stream to
 * ReadOpeningBook, so both apply the same rules and throw at the first bad line.
 */
#include "tools/ladder/OpeningBook.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "protocol/ProtocolText.h"

std::vector<TOpening> ReadOpeningBook(std::istream& input, int boardSize) {
    std::vector<TOpening> book;
    std::string line;
    // Counts blank and comment lines too, so the number in an error matches the one an editor
    // shows.
    for (int number = 1; std::getline(input, line); ++number) {
        const std::size_t comment = line.find('#');
        if (comment != std::string::npos) line.resize(comment);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        TOpening opening;
        while (words >> word) {
            std::int32_t values[2] = {0, 0};
            if (!ParseNumbers(word, values, 2))
                throw std::runtime_error("opening book line " + std::to_string(number) + ": not a cell: " + word);
            const TBoardCell cell{values[0], values[1]};
            if (cell.x < 1 || cell.y < 1 || cell.x > boardSize || cell.y > boardSize)
                throw std::runtime_error("opening book line " + std::to_string(number) + ": off the board: " + word);
            // Compares only within this opening; different openings may share cells.
            if (std::find(opening.begin(), opening.end(), cell) != opening.end())
                throw std::runtime_error("opening book line " + std::to_string(number) + ": taken twice: " + word);
            opening.push_back(cell);
        }
        // A line left without stones adds no opening, so book indexes can differ from line
        // numbers.
        if (!opening.empty()) book.push_back(opening);
    }
    return book;
}

std::vector<TOpening> ReadOpeningBookFile(const std::string& path, int boardSize) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot open the opening book " + path);
    return ReadOpeningBook(file, boardSize);
}
