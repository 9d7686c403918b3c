/*
 * Turns a level button into a locked one: Lock switches off its caption and its Button, dims the
 * image and adds a lock picture as a child. Template supplies the recipe for that picture.
 */
#include "common/level_lock.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

void LevelLock::Lock(engine::Object& levelButton, const engine::Template& lockTemplate) {
    if (auto* label = levelButton.GetComponentInChildren<engine::Text>(true)) label->SetEnabled(false);
    if (auto* button = levelButton.GetComponent<engine::Button>()) button->SetEnabled(false);
    // Dimmed, so a locked level reads as such at a glance.
    if (auto* image = levelButton.GetComponent<engine::Image>()) image->color = engine::Color::FromBytes(200, 185, 170);
    engine::Object* lock = levelButton.engine().Create(lockTemplate, levelButton.position(), &levelButton);
    lock->SetName("lock");
    // Zero relative to the parent puts the lock on the button's own position.
    lock->SetLocalPosition({0, 0, 0});
}

engine::Template LevelLock::Template(const std::string& sprite, float size) {
    // Sprite and size are captured by value, because the recipe runs later, after the arguments of
    // this call are gone.
    return {"lock", [sprite, size](engine::Object& root) {
                auto* rt = root.AddComponent<engine::RectTransform>();
                rt->size = {size, size};
                auto* img = root.AddComponent<engine::Image>();
                img->sprite = sprite;
                img->raycastTarget = false;
            }};
}
