// CreatureCensus: what happened to the world's creatures in this process — how many were
// placed, provoked, killed, eaten, drowned, removed or freed by the stuck rule, and the
// longest time any one of them was stuck. The headless report prints it; tests read it.
// Counts are process-wide and only grow; Reset starts a new count (a new run or test).
#pragma once

namespace wk {

struct CreatureCensus {
    int placed = 0;           // Init found ground
    int placementFailed = 0;  // Init found no ground that suits it
    int provoked = 0;         // a chase or flight began
    int killed = 0;           // real kills (the reward was paid)
    int eaten = 0;            // bodies eaten
    int drowned = 0;          // bodies sunk away
    int removed = 0;          // removal reports to the population
    int lost = 0;             // fell through the world or left it
    int unstuck = 0;          // given up by the stuck rule and returned
    float longestStuckSeconds = 0.0f;

    static CreatureCensus& S();
    static void Reset() { S() = CreatureCensus{}; }
};

}  // namespace wk
