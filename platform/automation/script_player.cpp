/*
 * Tick hands the command at pc_ to Step and moves on within the same tick for as long as Step
 * returns true. A command that spans frames returns false and keeps its place in phase_; the next
 * command starts with phase_ at 0 and fills in the start times and touch points it needs itself.
 * Touches and keys leave as events through the host, while expectations read the engine directly
 * and settle at once. Failures and quit end the run through finished_.
 */
#include "platform/automation/script_player.h"

#include <optional>

#include "platform/automation/scene_dump.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/output_file.h"
#include "platform/ui/key_focus.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/video/camera.h"

namespace engine {
namespace {

// Sums of frame times drift a little; a wait that is this close to done is done.
constexpr double kTimeSlack = 1e-6;
// In reference pixels, so together with the time below an object swipe moves at 200 / 0.2 = 1000
// pixels a second.
constexpr double kObjectSwipeLength = 200;
constexpr double kObjectSwipeSeconds = 0.2;
// The phase of an input command whose events are out: it ends on the next tick.
constexpr int kDelivered = 99;

// Line breaks are written as \n so that a failure message stays on one line; other characters,
// quotes included, pass unchanged.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

}  // namespace

std::string ScriptPlayer::Refusal(const std::filesystem::path& target) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist yet, as is usual for a
    // new output file. On an error it gives an empty path, and then only the comparison of plain
    // file names below still protects the data.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
    for (const std::filesystem::path& kept : host_.DataFiles()) {
        // By place (through links and "..") and by name anywhere: a store or log of the same name in
        // another folder is most likely another run's progress.
        const std::filesystem::path place = std::filesystem::weakly_canonical(kept, ec);
        // The emptiness test matters: two paths that both failed to resolve would otherwise
        // compare equal. The last comparison catches a link whose own name looks harmless but
        // which leads to a file named like a kept one.
        if ((!resolved.empty() && resolved == place) || target.filename() == kept.filename() ||
            (!resolved.empty() && resolved.filename() == kept.filename()))
            return "refused to write over " + target.string() + ": the game keeps its data in " + kept.filename().string();
    }
    // A game's folder by place only: a folder of the same name elsewhere is nobody's.
    for (const std::filesystem::path& folder : host_.DataFolders()) {
        const std::filesystem::path place = std::filesystem::weakly_canonical(folder, ec);
        if (!resolved.empty() && resolved == place)
            return "refused to write over " + target.string() + ": it is the folder a game keeps its data in";
    }
    return {};
}

std::string ScriptPlayer::Where() const {
    const auto& commands = script_.commands();
    const int line = pc_ < commands.size() ? commands[pc_].line : (commands.empty() ? 0 : commands.back().line);
    return script_.fileName() + ":" + std::to_string(line);
}

ScriptPlayer::ScriptPlayer(Script script, ScriptHost& host) : script_(std::move(script)), host_(host) {}

void ScriptPlayer::Tick() {
    while (!finished_) {
        if (pc_ >= script_.commands().size()) {
            finished_ = true;
            return;
        }
        // False means either "go on next frame" or "the run is over"; in both cases pc_ stays, so
        // Where() still names the command that waited, failed or quit.
        if (!Step(script_.commands()[pc_])) return;
        ++pc_;
        phase_ = 0;
    }
}

void ScriptPlayer::Touch(BackendEvent::Type type, double x, double y, double stamp) {
    host_.Inject(BackendEvent::Touch(type, static_cast<float>(x), static_cast<float>(y), stamp));
}

void ScriptPlayer::Key(BackendEvent::Type type, const std::string& name) {
    host_.Inject(BackendEvent::Key(type, name, host_.InputClock()));
}

// Only records the failure; the caller must still return false from Step, or Tick would move pc_
// past the failing command.
void ScriptPlayer::Fail(const Script::Command& c, const std::string& problem) {
    failure_ = script_.fileName() + ":" + std::to_string(c.line) + ": " + problem;
    Log::Error(failure_);
    exitStatus_ = 1;
    finished_ = true;
}

std::filesystem::path ScriptPlayer::InDataDir(const std::string& file) {
    std::filesystem::path p(file);
    return p.is_absolute() ? p : host_.DataDir() / p;
}

// The caller sets the end points and seconds_ before the first call. Stamps are the starting stamp
// plus elapsed game time, not fresh clock readings, so the speed seen in the events matches the
// script even when frames run faster or slower than real time.
bool ScriptPlayer::RunSwipe() {
    if (phase_ == 0) {
        startTime_ = host_.ScriptTime();
        startStamp_ = host_.InputClock();
        Touch(BackendEvent::Type::TouchDown, x1_, y1_, startStamp_);
        phase_ = 1;
        return false;
    }
    double elapsed = host_.ScriptTime() - startTime_;
    // A late frame does not stretch the swipe: with 0.2 seconds asked and 0.25 elapsed, the finger
    // still ends on the end point, stamped at start + 0.2.
    if (elapsed + kTimeSlack >= seconds_) {
        // The last move lands on the end point, then the finger lifts there.
        Touch(BackendEvent::Type::TouchMove, x2_, y2_, startStamp_ + seconds_);
        Touch(BackendEvent::Type::TouchUp, x2_, y2_, startStamp_ + seconds_);
        return true;
    }
    double f = seconds_ > 0 ? elapsed / seconds_ : 1;
    // For example, from x 100 to 300 in 0.2 seconds, at 0.05 elapsed f is 0.25, so the move goes
    // to x 150 stamped start + 0.05.
    Touch(BackendEvent::Type::TouchMove, x1_ + (x2_ - x1_) * f, y1_ + (y2_ - y1_) * f, startStamp_ + elapsed);
    return false;
}

bool ScriptPlayer::Step(const Script::Command& c) {
    using K = Script::Kind;
    // Fetched anew on each step, because the application may have switched to another game's
    // engine since the last one.
    Engine& e = host_.engine();
    const auto& n = c.numbers;

    // Finds the object of a path command, failing the run when it is not there.
    auto find = [&]() -> Object* {
        Object* o = e.FindPath(c.path);
        if (!o) Fail(c, "no such object " + c.path);
        return o;
    };
    // Writes x and y only on success; on failure the run has already been ended, so callers just
    // return false.
    auto centreOf = [&](Object& o, double& x, double& y) {
        std::optional<Vector2> centre = UiLayout::ScreenCentre(o, e.FindFirst<Camera>());
        if (!centre) {
            Fail(c, c.path + " has no rectangle to touch");
            return false;
        }
        x = centre->x;
        y = centre->y;
        return true;
    };

    // An input command ends one frame after its last event, so the next command sees what it did.
    if (phase_ == kDelivered) return true;
    auto delivered = [this] {
        phase_ = kDelivered;
        return false;
    };

    switch (c.kind) {
        case K::Wait:
            if (phase_ == 0) {
                startTime_ = host_.ScriptTime();
                phase_ = 1;
            }
            // Three frames of 1/60 second may add up to slightly under 0.05; the slack keeps such
            // a wait from costing a fourth frame. A wait of 0 passes in the tick it starts.
            return host_.ScriptTime() - startTime_ + kTimeSlack >= n[0];
        case K::TouchDown:
            Touch(BackendEvent::Type::TouchDown, n[0], n[1], host_.InputClock());
            return delivered();
        case K::TouchMove:
            Touch(BackendEvent::Type::TouchMove, n[0], n[1], host_.InputClock());
            return delivered();
        case K::TouchUp:
            Touch(BackendEvent::Type::TouchUp, n[0], n[1], host_.InputClock());
            return delivered();
        case K::Tap:
        case K::TapObject:
            // The point is found once, on the press, so the release lands on the same spot even if
            // the object moves in between. Press, release and completion take three ticks.
            if (phase_ == 0) {
                if (c.kind == K::Tap) {
                    x1_ = n[0];
                    y1_ = n[1];
                } else {
                    Object* o = find();
                    if (!o || !centreOf(*o, x1_, y1_)) return false;
                }
                Touch(BackendEvent::Type::TouchDown, x1_, y1_, host_.InputClock());
                phase_ = 1;
                return false;
            }
            Touch(BackendEvent::Type::TouchUp, x1_, y1_, host_.InputClock());
            return delivered();
        case K::Swipe:
            if (phase_ == 0) {
                x1_ = n[0];
                y1_ = n[1];
                x2_ = n[2];
                y2_ = n[3];
                seconds_ = n[4];
            }
            return RunSwipe() ? delivered() : false;
        case K::SwipeObject:
            // The object is looked up only on the first tick; later ticks follow the stored
            // points. Swiping up from (540, 960) ends at (540, 760).
            if (phase_ == 0) {
                Object* o = find();
                if (!o || !centreOf(*o, x1_, y1_)) return false;
                double dx = 0, dy = 0;
                switch (c.direction) {
                    case Script::Direction::Up: dy = -kObjectSwipeLength; break;  // y grows downwards
                    case Script::Direction::Down: dy = kObjectSwipeLength; break;
                    case Script::Direction::Left: dx = -kObjectSwipeLength; break;
                    case Script::Direction::Right: dx = kObjectSwipeLength; break;
                }
                x2_ = x1_ + dx;
                y2_ = y1_ + dy;
                seconds_ = kObjectSwipeSeconds;
            }
            return RunSwipe() ? delivered() : false;
        case K::Key:
            // Press and release go out on separate ticks, so the engine steps once with the key
            // down.
            if (phase_ == 0) {
                Key(BackendEvent::Type::KeyDown, c.argument);
                phase_ = 1;
                return false;
            }
            Key(BackendEvent::Type::KeyUp, c.argument);
            return delivered();
        case K::KeyDown:
            Key(BackendEvent::Type::KeyDown, c.argument);
            return delivered();
        case K::KeyUp:
            Key(BackendEvent::Type::KeyUp, c.argument);
            return delivered();
        case K::Screenshot: {
            // Asked before any folder is made, so a refused name leaves nothing behind on disk.
            if (std::string refused = Refusal(InDataDir(c.argument)); !refused.empty()) {
                Fail(c, refused);
                return false;
            }
            std::string error;
            // The picture is the screen as last drawn, before this frame's step. If the folders
            // cannot be made no picture is tried, and error holds the reason of whichever call
            // failed.
            if (!OutputFile::MakeFolders(InDataDir(c.argument), error) || !host_.Screenshot(InDataDir(c.argument), error)) {
                Fail(c, "screenshot failed: " + error);
                return false;
            }
            return true;
        }
        case K::Dump: {
            if (std::string refused = Refusal(InDataDir(c.argument)); !refused.empty()) {
                Fail(c, refused);
                return false;
            }
            std::string error;
            if (!OutputFile::MakeFolders(InDataDir(c.argument), error) || !SceneDump::Write(e, InDataDir(c.argument), error)) {
                Fail(c, "dump failed: " + error);
                return false;
            }
            return true;
        }
        case K::ExpectText: {
            Object* o = e.FindPath(c.path);
            Text* t = o ? o->GetComponent<Text>() : nullptr;
            std::string found = !o ? "no such object" : !t ? "an object without a text" : Quoted(t->text);
            // The match is exact and tried once, without waiting for the text to change, so a
            // script has to wait first for text that appears later.
            if (!t || t->text != c.argument) {
                Fail(c, "expected " + c.path + " to read " + Quoted(c.argument) + " but found " + found);
                return false;
            }
            return true;
        }
        case K::ExpectShown:
        case K::ExpectHidden: {
            bool wantShown = c.kind == K::ExpectShown;
            Object* o = e.FindPath(c.path);
            // A missing object fails both kinds: hidden means present but not active, counting its
            // parents' state too.
            if (!o || o->activeInHierarchy() != wantShown) {
                std::string found = !o ? "no such object" : o->activeInHierarchy() ? "it shown" : "it hidden";
                Fail(c, "expected " + c.path + (wantShown ? " to be shown" : " to be hidden") + " but found " + found);
                return false;
            }
            return true;
        }
        case K::ExpectFocused: {
            const KeyFocus* focus = e.Service<KeyFocus>();
            const Button* b = focus ? focus->Focused() : nullptr;
            Object* o = e.FindPath(c.path);
            // Compares the objects themselves, not their names, so a namesake elsewhere on the
            // screen does not pass.
            if (!o || !b || &b->object() != o) {
                std::string found = !b ? "no focus shown" : "the focus on " + b->object().name();
                Fail(c, "expected the focus on " + c.path + " but found " + (!o ? "no such object" : found));
                return false;
            }
            return true;
        }
        case K::Quit:
            // The exit status stays 0 here, since a failure would have ended the run before this
            // command.
            quitRequested_ = true;
            finished_ = true;
            return false;
    }
    return true;
}

}  // namespace engine
