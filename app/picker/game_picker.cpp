/*
 * Lays out the picker for the current screen height and turns taps and the back key into requests
 * to the application service. OnUpdate calls Arrange again only when the height differs from the
 * one last arranged for.
 */
#include "app/picker/game_picker.h"

#include <algorithm>

#include "common/settings_back.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/services/application.h"
#include "platform/video/reference_frame.h"

void GamePicker::Arrange(float height) {
    arrangedFor_ = height;
    const bool roomy = height >= 1800;
    if (title) title->SetLocalPosition({0, roomy ? -230.0f : -130.0f, 0});
    if (tagline) tagline->SetActive(roomy);
    if (!list) return;
    const float roomTop = roomy ? 430.0f : 230.0f, roomBottom = height - 200.0f;
    const std::size_t cards = list->ChildCount();
    const float count = static_cast<float>(std::max<std::size_t>(cards, 1));
    // Cards keep their normal step until the room runs out. At height 1920 the room is 1720 - 430
    // = 1290: three cards keep 330 and sit at 330, 0 and -330, while five close up to 258.
    const float step = std::min(cardStep, (roomBottom - roomTop) / count);
    list->SetLocalPosition({0, -(roomTop + roomBottom) / 2, 0});
    const float top = (count - 1) * step / 2;
    for (std::size_t i = 0; i < cards; ++i) list->Child(i)->SetLocalPosition({0, top - static_cast<float>(i) * step, 0});
}

void GamePicker::OnUpdate() {
    if (engine::ReferenceFrame::Height() != arrangedFor_) Arrange(engine::ReferenceFrame::Height());
    auto* input = engine().Service<engine::InputSystem>();
    // The settings get the back press first; if they take it, the quit popup stays as it is.
    if (!input || !input->IsBackPressedThisFrame() || SettingsBack::TakeOn(engine())) return;
    if (quitPopup) quitPopup->SetActive(!quitPopup->activeSelf());
}

void GamePicker::Pick(const std::string& game) {
    // A second tap in the same frame would only repeat the request.
    if (auto* app = engine().Service<engine::Application>(); app && app->requestedGame().empty()) app->StartGame(game);
}

void GamePicker::Quit() {
    if (auto* app = engine().Service<engine::Application>()) app->Quit();
}
