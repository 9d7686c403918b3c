/*
 * Runs one clip at a time on the clock t_. A trigger, or a boolean set true, that names a known
 * clip restarts the clock at 0, and each update moves it on and poses the object at the new time.
 * An empty playing_ means no clip runs, and updates then leave the object's pose alone.
 */
#include "platform/ui/animator.h"

#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    lastTrigger_ = name;
    ++triggers_[name];
    if (clips_.count(name))
        Play(name, false);
    else
        Rest();
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    if (value && clips_.count(name)) {
        Play(name, true);
    } else if (!value && playing_ == name && loop_) {
        // A one-shot, or a loop of another name, plays on when this boolean goes false.
        Rest();
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::triggerCount(const std::string& name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

void Animator::Play(const std::string& name, bool loop) {
    playing_ = name;
    loop_ = loop;
    t_ = 0;
    if (auto& c = clips_[name]; c.pose) c.pose(object(), 0);
}

void Animator::Rest() {
    playing_.clear();
    loop_ = false;
    t_ = 0;
    if (rest_) rest_(object());
}

void Animator::OnUpdate() {
    if (playing_.empty()) return;
    auto it = clips_.find(playing_);
    if (it == clips_.end()) return;
    t_ += Time::deltaTime();
    const Clip& c = it->second;
    if (t_ >= c.duration) {
        if (loop_) {
            // Keeps the overshoot so the loop holds its pace: with a duration of 0.5, a t_ of 0.6
            // goes on at 0.1.
            t_ = std::fmod(t_, c.duration);
        } else {
            if (c.pose) c.pose(object(), c.duration);
            playing_.clear();  // hold the clip's last pose
            return;
        }
    }
    if (c.pose) c.pose(object(), t_);
}

void Animator::OnDisable() {
    if (!playing_.empty() && loop_) Rest();
}

}  // namespace engine
