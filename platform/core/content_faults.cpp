/*
 * Counts and logs content faults in one function-local static, and holds a single message slot
 * that a later unplayable fault overwrites until it is taken.
 */
#include "platform/core/content_faults.h"

#include "platform/core/log.h"

namespace engine {
namespace {
struct State {
    int count = 0;
    std::optional<std::string> unplayable;
};
State& Faults() {
    static State state;
    return state;
}
}  // namespace

void ContentFaults::Report(const std::string& problem) {
    Log::Error(problem);
    ++Faults().count;
}

void ContentFaults::ReportUnplayable(const std::string& problem, const std::string& playerMessage) {
    Report(problem);
    Faults().unplayable = playerMessage;
}

int ContentFaults::Count() { return Faults().count; }

std::optional<std::string> ContentFaults::TakeUnplayable() {
    std::optional<std::string> message = std::move(Faults().unplayable);
    // A moved-from optional still holds a value, so without this reset the next take would return
    // a message again.
    Faults().unplayable.reset();
    return message;
}

void ContentFaults::ResetForTests() { Faults() = State{}; }

}  // namespace engine
