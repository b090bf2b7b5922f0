#pragma once

// How long a window test waits for something that is to happen: a brain to start or answer, a
// process to end, a box to open, a paint. The waits are no measure of speed: each ends as soon as
// its event is there, handling events meanwhile. The deadline lies far beyond what any of them
// takes with every core of the machine busy (CI runs every suite at once, under the sanitizers
// too), so that only a fault runs into it; a wait that misses says what it waited for (the
// condition and, for a comparison, the values last seen).
constexpr int cEventWait = 30000;
