/*
 * Builds a notice bar on a canvas of its own and takes it away again by time. Show creates the
 * objects, and OnUpdate then counts from its first run and switches the whole canvas object off.
 */
#include "platform/ui/save_notice.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

void SaveNotice::Show(Engine& e, const std::string& line) {
    if (e.FindFirst<SaveNotice>()) return;
    Engine::BuildScope scope(e);
    Object* root = e.CreateObject("SaveNotice");
    root->AddComponent<Canvas>()->sortingOrder = 900;  // over the screen, under a fault panel
    root->AddComponent<SaveNotice>();
    root->KeepAcrossLoads();
    Object* bar = e.CreateObject("Bar", root);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchor = {0.5f, 0.0f};
    rt->size = {1040, 150};
    // The anchor lies on the parent's bottom edge, so the 150 pixel bar is centred 110 above it
    // and spans 35 to 185.
    bar->SetLocalPosition({0, 110, 0});
    auto* shade = bar->AddComponent<Image>();
    shade->color = Color::FromBytes(120, 30, 40, 235);
    shade->raycastTarget = false;  // the buttons under it still take taps
    Object* label = e.CreateObject("Message", bar);
    auto* lrt = label->AddComponent<RectTransform>();
    lrt->anchor = {0.5f, 0.5f};
    lrt->size = {1000, 140};
    auto* t = label->AddComponent<Text>();
    t->text = line;
    t->fontSize = 36;
    t->color = Color::White();
    t->wrap = true;
}

void SaveNotice::OnUpdate() {
    // A negative value means the clock has not started: a first update at 12.5 hides the notice
    // from 20.5 on.
    if (shownAt_ < 0) shownAt_ = engine().time();
    if (engine().time() - shownAt_ >= kSeconds) object().SetActive(false);
}

}  // namespace engine
