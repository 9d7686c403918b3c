#pragma once
#include <optional>
#include <string>

namespace engine {

// Faults in the game's content (level texts, boards, pictures, sounds, fonts), as any part of the
// program finds them. Each report writes its error line once and is counted, so the runner can end a
// headless run with status 1. A fault that leaves the current screen unplayable also carries a short
// message for the player, which the runner shows over the screen (see FaultPanel) instead of leaving
// an empty board.
class ContentFaults {
public:
    // `problem` names the file, the line when there is one, and what is wrong.
    static void Report(const std::string& problem);
    // As Report, and the screen cannot be played: `playerMessage` is what the player is told.
    static void ReportUnplayable(const std::string& problem, const std::string& playerMessage);

    static int Count();
    // The player's message of the last unplayable fault not yet shown; taken once.
    static std::optional<std::string> TakeUnplayable();
    static void ResetForTests();
};

}  // namespace engine
