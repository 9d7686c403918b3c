/*
 * Gives a tile its board position from object names, once at creation, and shows its highlight on
 * request.
 */
#include "heistgrid/tile_script.h"

#include <charconv>
#include <string>

#include "platform/core/object.h"

namespace Heistgrid {
namespace {
// Reads leading digits only: "12b" gives 12, while "b" gives 0.
int ParseName(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() ? v : 0;
}
}  // namespace

void TileScript::OnCreate() {
    engine::Object& self = object();
    identifier[0] = self.parent() ? ParseName(self.parent()->name()) : 0;
    identifier[1] = ParseName(self.name());
}

void TileScript::TurnGrey() {
    if (highlight) highlight->SetActive(true);
}

}  // namespace Heistgrid
