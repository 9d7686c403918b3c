/*
 * Polls the keyboard from an object kept across screen loads and has the application service save
 * the picture.
 */
#include "common/screenshot.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/services/application.h"

void Screenshot::MakeAtStartUp(engine::Engine& e) { e.CreateObject("Screenshot")->AddComponent<Screenshot>(); }

void Screenshot::OnCreate() { object().KeepAcrossLoads(); }

void Screenshot::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (!input) return;
    const auto& keys = input->keyboard();
    // S counts only in the frame it goes down, so keeping both keys held takes one picture, not
    // one a frame.
    if (keys.IsHeld(engine::Key::LeftControl) && keys.WasPressedThisFrame(engine::Key::S)) {
        if (auto* app = engine().Service<engine::Application>())
            app->CaptureScreenshot("Screenshot_" + std::to_string(screenShotNo) + ".png");
        engine::Log::Debug("ScreenShot captured");
    }
}
