// morvel-fingerprint: prints the behaviour fingerprint of the engine (tools/BehaviourFingerprint.h),
// or with --master the signature of Morvel Master's play (tools/MasterSignature.h). Run it before
// and after a change to the engine; the README says the current values.

#include <cstdio>
#include <cstring>

#include "tools/BehaviourFingerprint.h"
#include "tools/MasterSignature.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--master") == 0) {
        const TMasterSignature signature = ComputeMasterSignature();
        std::printf("%s (%d games, %d moves; first player won %d, second %d, tied %d)\n",
                    FingerprintText(signature.hash).c_str(), signature.games, signature.moves, signature.firstWins,
                    signature.secondWins, signature.ties);
        return 0;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: morvel-fingerprint [--master]\n");
        return 2;
    }
    const TBehaviourFingerprint fingerprint = ComputeBehaviourFingerprint();
    std::printf("%s (%d games, %d turns)\n", FingerprintText(fingerprint.hash).c_str(), fingerprint.games,
                fingerprint.turns);
    return 0;
}
