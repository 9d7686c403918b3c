/*
 * Turns the primary contact into world-space touch events. Creation builds the input wrapper and
 * finds the camera, start hooks the contact's started and canceled phases, and enabling or
 * disabling the component switches the input asset with it. The handlers read the finger's
 * position themselves and raise the public events.
 */
#include "heistgrid/input_manager.h"

#include "heistgrid/utils.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/video/camera.h"

void InputManager::OnCreate() {
    playerControls = std::make_unique<InputMaster>();
    mainCamera = engine().FindFirst<engine::Camera>();
}

void InputManager::OnEnable() {
    // Dispose leaves the wrapper alive with a null asset, and Enable dereferences the asset, so
    // both are tested.
    if (playerControls && playerControls->asset) playerControls->Enable();
}

void InputManager::OnDisable() {
    if (playerControls && playerControls->asset) playerControls->Disable();
}

void InputManager::OnStart() {
    if (!playerControls) return;
    auto touch = playerControls->Touch();
    touch.PrimaryContact()->started.Subscribe(this, &InputManager::StartTouchPrimary);
    touch.PrimaryContact()->canceled.Subscribe(this, &InputManager::EndTouchPrimary);
}

engine::Vector2 InputManager::WorldPoint() const {
    engine::Vector2 screen = playerControls->Touch().PrimaryPosition()->ReadValue<engine::Vector2>();
    // Without a camera the result stays in screen coordinates.
    if (!mainCamera) return screen;
    engine::Vector3 w = Utils::ScreenToWorld(*mainCamera, {screen.x, screen.y, 0});
    return {w.x, w.y};
}

engine::Vector2 InputManager::PrimaryPosition() const { return WorldPoint(); }

void InputManager::StartTouchPrimary(const engine::CallbackContext& context) {
    if (!OnStartTouch.HasSubscribers()) return;
    engine::Vector2 world = WorldPoint();
    float time = static_cast<float>(context.startTime());
    OnStartTouch.Raise(world, time, GetObjectTouched(world));
}

void InputManager::EndTouchPrimary(const engine::CallbackContext& context) {
    if (!OnEndTouch.HasSubscribers()) return;
    engine::Vector2 world = WorldPoint();
    OnEndTouch.Raise(world, static_cast<float>(context.time()));
}

engine::Object* InputManager::GetObjectTouched(engine::Vector2 clickedPos) const {
    // A zero direction gives the ray no length, so it tests just the touched point; a null result
    // means no collider there.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(clickedPos, {0, 0});
    return hit.collider ? &hit.collider->object() : nullptr;
}
