#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "EngineTestPeer.h"
#include "tools/BehaviourFingerprint.h"

namespace {

// The value the README gives, after "The current fingerprint is `"; empty when the line is missing.
std::string FingerprintInTheReadme() {
    std::ifstream readme(MORVEL_README);
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::string lead = "The current fingerprint is `";
    const std::size_t start = all.find(lead);
    if (start == std::string::npos) return {};
    const std::size_t end = all.find('`', start + lead.size());
    if (end == std::string::npos) return {};
    return all.substr(start + lead.size(), end - start - lead.size());
}

// A change of the hash means a change of play: intended, it goes with a new value in the README in
// the same commit; otherwise it is a fault of the change.
TEST(BehaviourFingerprint, IsTheValueTheReadmeGives) {
    const TBehaviourFingerprint fingerprint = ComputeBehaviourFingerprint();
    const std::string value = FingerprintText(fingerprint.hash);
    std::cout << "behaviour fingerprint " << value << " (" << fingerprint.games << " games, " << fingerprint.turns
              << " turns)\n";
    EXPECT_EQ(value, FingerprintInTheReadme());
}

// The program takes the AVX2 lanes where the processor has them; the baseline ones must play the
// same games.
TEST(BehaviourFingerprint, IsTheSameOnTheBaselineLanes) {
    const TChosenLanes baseline(false);
    EXPECT_EQ(FingerprintText(ComputeBehaviourFingerprint().hash), FingerprintInTheReadme());
}

TEST(BehaviourFingerprint, IsTheSameOnEveryRun) {
    EXPECT_EQ(ComputeBehaviourFingerprint().hash, ComputeBehaviourFingerprint().hash);
}

}  // namespace
