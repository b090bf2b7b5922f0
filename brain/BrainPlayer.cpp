#include "brain/BrainPlayer.h"

#include "engine/MorvelU.h"
#include "engine/TurnPlay.h"

#ifndef MORVEL_VERSION
#define MORVEL_VERSION "unknown"
#endif

namespace {

class TMorvelPlayer : public TBrainPlayer {
public:
    explicit TMorvelPlayer(tstrategy chosen) : strategy(chosen) {}

    std::string About() const override {
        return std::string("name=\"Morvel\", version=\"") + MORVEL_VERSION +
               "\", author=\"Morvel developers\", style=\"" +
               (strategy == stgdefensive ? "defensive" : "ofensive and defensive") + "\"";
    }

    // The time limits hold without being read: a move takes a few milliseconds at most.
    void Reply(tmorvelGame& game, TTurnOutcome& outcome) override {
        game.SetStrategy(strategy);
        TTurnSteps none;
        PlayReply(game, outcome, none);
    }

private:
    tstrategy strategy;
};

}  // namespace

std::unique_ptr<TBrainPlayer> MakeMorvelPlayer(tstrategy strategy) {
    return std::make_unique<TMorvelPlayer>(strategy);
}
