#include "engine/TurnPlay.h"

// The engine's turns, compiled here once for every program that plays them.
template bool CanPlayTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t);
template void PlayReply<tmorvelGame>(tmorvelGame&, TTurnOutcome&, TTurnSteps&);
template void PlaceReply<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t, TTurnOutcome&, TTurnSteps&);
template TTurnInProgress BeginTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t, TTurnSteps&);
template bool IsReplyDue<tmorvelGame>(const tmorvelGame&, const TTurnInProgress&);
template TTurnOutcome EndTurnWithOwnChoice<tmorvelGame>(tmorvelGame&, TTurnInProgress, TTurnSteps&);
template TTurnOutcome EndTurnWithReply<tmorvelGame>(tmorvelGame&, TTurnInProgress, TBoardCell, TTurnSteps&);
template TTurnOutcome PlayTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t, TTurnSteps&);
template TTurnOutcome PlayTurn<tmorvelGame>(tmorvelGame&, std::int32_t, std::int32_t);
