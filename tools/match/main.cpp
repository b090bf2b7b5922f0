#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/match/MatchOptions.h"
#include "tools/match/MatchRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    TMatchSettings settings;
    std::string error;
    switch (ParseMatchOptions(arguments, settings, error)) {
        case TMatchRequest::Help:
            std::cout << cMatchUsage;
            return 0;
        case TMatchRequest::Version:
            std::cout << "morvel-match (Morvel) " << MORVEL_VERSION << "\n";
            return 0;
        case TMatchRequest::Wrong:
            std::cerr << "morvel-match: " << error << "\n" << cMatchUsage;
            return 2;
        case TMatchRequest::Play:
            break;
    }
    try {
        PrintHeading(settings, std::cout);
        const TMatchOutcome outcome = RunMatch(settings, std::cout);
        PrintSummary(settings, outcome, std::cout);
    } catch (const std::exception& failure) {
        std::cout << std::flush;
        std::cerr << "morvel-match: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
