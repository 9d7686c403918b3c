#pragma once
#include <memory>

#include "common/singleton.h"
#include "heistgrid/input_master.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

// The screen's one touch source: turns the primary touch into touch-start (world point, time,
// object under the finger) and touch-end (world point, time) events.
class InputManager : public Singleton<InputManager> {
public:
    using StartTouch = engine::Event<engine::Vector2, float, engine::Object*>;
    using EndTouch = engine::Event<engine::Vector2, float>;

    StartTouch OnStartTouch;
    EndTouch OnEndTouch;
    std::unique_ptr<InputMaster> playerControls;
    engine::Ref<engine::Camera> mainCamera;

    InputManager() { SetExecutionOrder(-1); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    engine::Vector2 PrimaryPosition() const;

private:
    engine::Object* GetObjectTouched(engine::Vector2 clickedPos) const;
    void StartTouchPrimary(const engine::CallbackContext& context);
    void EndTouchPrimary(const engine::CallbackContext& context);
    engine::Vector2 WorldPoint() const;
};
