/*
 * Fills the level cells from storage when the panel starts, and acts on the player's choice.
 * OnStart unlocks level 1, then goes through the children of content, reads each level from the
 * cell's name and hands its stored status to the three setters. LevelSelected reads the status
 * again before it stores the level and loads the next screen.
 */
#include "tileshift/level_selection.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/store/storage.h"
#include "platform/input/input_system.h"
#include "platform/text/quoted_text.h"
#include "platform/text/text_number.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tileshift/game_constants.h"

namespace Tileshift {
namespace {
// A missing child or component gives null, which the setters accept, so a cell that lacks one part
// still gets the others.
template <class T>
T* ChildComponent(engine::Object& cell, const char* name) {
    engine::Object* child = cell.FindChild(name);
    return child ? child->GetComponentInChildren<T>(true) : nullptr;
}
}  // namespace

using engine::Storage;

void LevelSelection::OnStart() {
    // This comes before the loop reads any status; otherwise cell 1 would be drawn as locked on a
    // first run.
    SetLevelStatusUnlocked(1);
    if (!content) return;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        engine::Object& cell = *content->Child(i);
        const std::string& name = cell.name();
        const std::optional<int> number = engine::TextNumber::OfName(name);
        if (!number) {
            engine::Log::Error("LevelSelection: the cell " + engine::QuotedText::Name(name) +
                               " is not named by a level number");
            // Only the badly named cell is left as it was built; the loop goes on with the rest.
            continue;
        }
        const int level = *number;
        const int status = GetLevelStatus(level);
        SetImage(level, status, ChildComponent<engine::Image>(cell, "Image"));
        SetCelebName(level, status, ChildComponent<engine::Text>(cell, "Celeb Name"));
        UpdateStatusText(level, status, ChildComponent<engine::Text>(cell, "Status"));
    }
}

void LevelSelection::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (!input || !input->IsBackPressedThisFrame()) return;
    if (mainMenu) mainMenu->SetActive(true);
    object().SetActive(false);
}

void LevelSelection::LevelSelected(int levelNo) {
    // Locked cells have a click listener too, so this test is what keeps them from opening a
    // level.
    if (GetLevelStatus(levelNo) != 1) return;
    Storage::SetInt(GameConstants::selected_level, levelNo);
    engine().LoadNext();
}

int LevelSelection::GetLevelStatus(int levelNo) const {
    return Storage::GetInt(GameConstants::LevelKey(GameConstants::level_, levelNo), 0);
}

void LevelSelection::SetLevelStatusUnlocked(int LevelNo) {
    // Any value but 1 reads as locked; level 1 must never be, or no picture could ever be played.
    const std::string key = GameConstants::LevelKey(GameConstants::level_, LevelNo);
    if (Storage::GetInt(key, 0) != 1) Storage::SetInt(key, 1);
}

void LevelSelection::SetImage(int level, int status, engine::Image* applyTo) {
    if (!applyTo) return;
    applyTo->sprite = status == 1 ? imageToApply.Of(level) : questionMarkImage;
}

void LevelSelection::SetCelebName(int level, int status, engine::Text* textField) {
    if (!textField) return;
    textField->text = status == 1 ? GameConstants::GetCelebName(level) : "Locked";
}

void LevelSelection::UpdateStatusText(int level, int status, engine::Text* textObj) {
    // A locked cell keeps the status text it was built with, "Not yet played".
    if (!textObj || status != 1) return;
    textObj->text = "Best: " + GameConstants::GetTime(GameConstants::StoredBest(level));
}

}  // namespace Tileshift
