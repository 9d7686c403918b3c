#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/component.h"

namespace engine {

// An animation controller with triggers and boolean parameters. Animations are made in code: a clip
// is a function of its own time that poses the object. Firing a trigger plays the clip of that name
// once; setting a boolean true plays its clip in a loop until it is set false again. With nothing
// playing the object rests in its `rest` pose.
class Animator : public Component {
public:
    struct Clip {
        float duration = 0.5f;
        std::function<void(Object&, float t)> pose;  // t in seconds from the clip's start
    };

    void AddClip(const std::string& name, Clip clip) { clips_[name] = std::move(clip); }
    void SetRest(std::function<void(Object&)> rest) { rest_ = std::move(rest); }

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    const std::string& lastTrigger() const { return lastTrigger_; }
    int triggerCount(const std::string& name) const;
    const std::string& playing() const { return playing_; }

    void OnUpdate() override;
    void OnDisable() override;

private:
    void Play(const std::string& name, bool loop);
    void Rest();

    std::map<std::string, Clip> clips_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> triggers_;
    std::function<void(Object&)> rest_;
    std::string lastTrigger_;
    std::string playing_;
    bool loop_ = false;
    float t_ = 0;
};

}  // namespace engine
