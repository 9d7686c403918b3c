#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace Heistgrid {

// The play screen's small heading: the difficulty and the level's number within it ("EASY · LEVEL 7").
class LevelTitle : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    void OnStart() override;
};

}  // namespace Heistgrid
