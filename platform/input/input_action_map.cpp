/*
 * Finds a map's actions by name and turns them on or off as a group. The map keeps no enabled
 * flag; its state is worked out from the actions on each call.
 */
#include "platform/input/input_action_map.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/input/input_action_asset.h"
#include "platform/text/quoted_text.h"

namespace engine {
namespace {
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, and plain char may yield
               // those for non-ASCII bytes, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

InputAction* InputActionMap::FindAction(const std::string& name, bool throwIfNotFound) const {
    for (auto& a : actions_)
        if (SameName(a->name(), name)) return a.get();
    if (throwIfNotFound)
        throw std::runtime_error("input description " + QuotedText::Name(asset_->name()) + ": no action " + QuotedText::Name(name) +
                                 " in map " + QuotedText::Name(name_));
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    // all_of is true for an empty range, so without the first test a map with no actions would
    // count as enabled.
    return !actions_.empty() && std::all_of(actions_.begin(), actions_.end(), [](auto& a) { return a->enabled(); });
}

}  // namespace engine
