#pragma once
#include "platform/core/engine.h"

namespace Heistgrid {

// The home screen: title, play button, the difficulty panel, the quit popup and the music.
class HomeScreenLayout {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"HeistgridHome", Build}; }
};

// The level selection screen: the difficulty's title and a button per level.
class LevelSelectionLayout {
public:
    static void Build(engine::Engine& e);
    static engine::ScreenDef Def() { return {"HeistgridLevels", Build}; }
    static engine::Template LevelButton();
};

}  // namespace Heistgrid
