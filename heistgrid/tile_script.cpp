#include "heistgrid/tile_script.h"

#include "platform/core/object.h"
#include "platform/text/text_number.h"

namespace Heistgrid {
namespace {
// Rows and columns are named by their number; any other name is no place on the board.
int ParseName(const std::string& s) { return engine::TextNumber::OfName(s).value_or(0); }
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
