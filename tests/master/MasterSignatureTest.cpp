#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/BehaviourFingerprint.h"
#include "tools/MasterSignature.h"

namespace {

// The value the README gives, after "Master's signature is `"; empty when the line is missing.
std::string SignatureInTheReadme() {
    std::ifstream readme(MORVEL_README);
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const std::string lead = "Master's signature is `";
    const std::size_t start = all.find(lead);
    if (start == std::string::npos) return {};
    const std::size_t end = all.find('`', start + lead.size());
    if (end == std::string::npos) return {};
    return all.substr(start + lead.size(), end - start - lead.size());
}

// A change of the signature is a change of Master's play: intended, it comes with the new value in
// the README and the match that justifies it; otherwise it is a fault of the change.
TEST(MasterSignature, IsTheValueTheReadmeGives) {
    const TMasterSignature signature = ComputeMasterSignature();
    const std::string value = FingerprintText(signature.hash);
    std::cout << "Master's signature " << value << " (" << signature.games << " games, " << signature.moves
              << " moves)\n";
    EXPECT_EQ(value, SignatureInTheReadme());
}

}  // namespace
