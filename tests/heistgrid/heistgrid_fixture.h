#pragma once
#include <memory>
#include <string>

#include "game_fixture/game_fixture.h"
#include "heistgrid/character.h"
#include "heistgrid/game_manager.h"
#include "heistgrid/rules/directions.h"

// Heistgrid for tests: the game through its module, on the shipped level text or on one of the
// test's own, played by swipes on the characters.
class HeistgridFixture : public GameFixture {
protected:
    HeistgridFixture();

    using GameFixture::StartPlay;
    // The play screen on `level` of the given level text.
    void StartPlay(const std::string& levels, int level);

    // Waits out the loading bar and presses the continue button.
    void Continue();
    // The character standing on (row, col), or null.
    Character* At(int row, int col);
    Character* Thief();
    // A swipe of 200 reference pixels in 0.2 s from the centre of the character's collider.
    void SwipeOn(Character* c, Heistgrid::Directions d, float pixels = 200, double seconds = 0.2);
    // Runs until the input gate is open again and no slide or undo is under way (at most 10 s).
    void Settle();
    Heistgrid::GameManager* gm();
};

// A board-sized test level text: line N is level N.
std::string Lines(std::initializer_list<std::string> lines);
