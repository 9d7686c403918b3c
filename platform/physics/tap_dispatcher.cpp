/*
 * On the frame the pointer goes down, finds the collider under it through the main camera and
 * calls OnTap on its object's handlers. With no input service, main camera or hit, the frame
 * passes without a tap.
 */
#include "platform/physics/tap_dispatcher.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/tap_handler.h"
#include "platform/video/camera.h"

namespace engine {

void TapDispatcher::OnUpdate() {
    auto* input = engine().Service<InputSystem>();
    if (!input || !input->pointer().WasPressedThisFrame()) return;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Vector2 p = input->pointer().Position();
    RaycastHit2D hit = Physics2D::RaycastFromCamera(*camera, {p.x, p.y, 0});
    if (!hit) return;
    Ref<Object> target = &hit.collider->object();
    for (TapHandler* h : target->GetComponents<TapHandler>()) {
        Ref<TapHandler> handler = h;
        if (!target || !handler) return;  // an earlier handler destroyed the object
        // Checked just before each call, so a handler that an earlier OnTap disabled is skipped.
        if (handler->isActiveAndEnabled()) handler->OnTap();
    }
}

}  // namespace engine
