/*
 * Plays the game through touches and rebuilds the board from the scene dump, so a test can solve a
 * puzzle without asking the game for its board. ReadBoard turns the shown pieces into cell numbers
 * and screen positions, TapCell turns a cell back into a touch, and SolveByTaps joins the two
 * around PuzzleSolver. OpenLevel taps the menu's play button, so Start comes before it, and
 * ReadBoard needs a level that is open and at rest.
 */
#include "tileshift_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/automation/scene_dump.h"
#include "tileshift/game_script.h"
#include "tileshift/tileshift_game.h"
#include "tileshift_rules/puzzle_solver.h"

using namespace engine;

TileshiftFixture::TileshiftFixture() : GameFixture(Tileshift::TileshiftGame::Module(), "TileshiftPlay") {}

void TileshiftFixture::Start() {
    StartGame();
    runner->RunFrames(2);
}

void TileshiftFixture::OpenLevel(int level) {
    ASSERT_TRUE(runner->TapObject("Canvas/MainMenu/PlayBtn"));
    ASSERT_TRUE(Shown("Canvas/LevelSelection"));
    ASSERT_TRUE(runner->TapObject("Canvas/LevelSelection/Content/" + std::to_string(level)));
    runner->RunFrames(1);
    ASSERT_EQ(engine().currentScreen(), 1) << "level " << level << " did not open";
    Settle(60);
}

GameScript* TileshiftFixture::game() { return engine().FindFirst<GameScript>(); }

TileshiftFixture::Board TileshiftFixture::ReadBoard() {
    Board b;
    const auto doc = nlohmann::json::parse(SceneDump::Json(engine()));
    struct Piece {
        float x, y;
        int number;
    };
    std::vector<Piece> pieces;
    for (const auto& o : doc["objects"]) {
        if (o["name"] != "Square" || !o["shown"].get<bool>() || !o.contains("region") || !o.contains("rect")) continue;
        const auto& r = o["region"];
        const auto& rect = o["rect"];
        // The region is a fraction of the whole picture. A width of 1/3 gives size 3, and a region
        // at (1/3, 2/3) is column 1, row 2, so its number is 2 * 3 + 1 + 1 = 8. Rounding absorbs
        // the error of such fractions.
        const int size = static_cast<int>(std::lround(1.0 / r[2].get<double>()));
        const int col = static_cast<int>(std::lround(r[0].get<double>() * size)), row = static_cast<int>(std::lround(r[1].get<double>() * size));
        b.size = size;
        pieces.push_back({rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2,
                          row * size + col + 1});
    }
    // A complete picture shows its last piece too: that cell counts as the empty one.
    const bool complete = static_cast<int>(pieces.size()) == b.size * b.size;
    if (b.size < 2 || (!complete && static_cast<int>(pieces.size()) != b.size * b.size - 1)) {
        ADD_FAILURE() << "the dump shows " << pieces.size() << " pieces";
        return b;
    }
    float right = -1e9f, bottom = -1e9f;
    b.left = b.top = 1e9f;
    for (const auto& p : pieces) {
        b.left = std::min(b.left, p.x), right = std::max(right, p.x);
        b.top = std::min(b.top, p.y), bottom = std::max(bottom, p.y);
    }
    // The outermost centres lie size - 1 steps apart: 200 to 800 on a 3 x 3 board gives a pitch of
    // 300. One missing piece cannot empty an outer row or column, so the bounds hold without it.
    b.pitch = (right - b.left) / static_cast<float>(b.size - 1);
    b.cells.assign(static_cast<std::size_t>(b.size * b.size), -1);
    for (const auto& p : pieces) {
        const int col = static_cast<int>(std::lround((p.x - b.left) / b.pitch)), row = static_cast<int>(std::lround((p.y - b.top) / b.pitch));
        // The last number reads as empty even when its piece is shown, so a complete picture comes
        // out as a solved board.
        b.cells[static_cast<std::size_t>(row * b.size + col)] = p.number == b.size * b.size ? -1 : p.number;
    }
    return b;
}

void TileshiftFixture::TapCell(const Board& board, int cell) {
    runner->Tap(board.left + static_cast<float>(cell % board.size) * board.pitch, board.top + static_cast<float>(cell / board.size) * board.pitch);
}

int TileshiftFixture::SolveByTaps(bool holdBack) {
    const Board board = ReadBoard();
    if (board.size == 0) return -1;
    auto taps = PuzzleSolver::Solve(board.cells, board.size);
    if (!taps) {
        ADD_FAILURE() << "no solution found";
        return -1;
    }
    int last = -1;
    if (holdBack && !taps->empty()) {
        last = taps->back();
        taps->pop_back();
    }
    for (int cell : *taps) {
        // Taps name cells, not pieces, and cells stay where they are while pieces slide, so the
        // one reading of the board serves for the whole solution.
        TapCell(board, cell);
        Settle(20);
    }
    return last;
}

int TileshiftFixture::Events(const std::string& parameter, const std::string& value) {
    int count = 0;
    for (const auto& r : runner->host().analytics().records()) {
        auto it = r.parameters.find(parameter);
        if (r.name == "Level_Analytics" && it != r.parameters.end() && it->second == value) ++count;
    }
    return count;
}
