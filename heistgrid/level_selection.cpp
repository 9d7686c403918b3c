/*
 * Lists the levels of the stored difficulty, one button each, and opens the one tapped. Buttons
 * are named by their number within the difficulty, while storage uses one numbering across all
 * three; GetLevel converts the first to the second. The difficulty is read once at creation, and
 * SetDifficulty writes storage without touching the list already built.
 */
#include "heistgrid/level_selection.h"

#include "heistgrid/game_constants.h"
#include "platform/store/storage.h"
#include "platform/input/input_system.h"
#include "platform/text/text_number.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Heistgrid {

using engine::Storage;

int LevelSelection::Difficulty() const { return Storage::GetInt(GameConstants::difficultyLevel, 1); }

void LevelSelection::SetDifficulty(int value) { Storage::SetInt(GameConstants::difficultyLevel, value); }

void LevelSelection::OnCreate() {
    difficulty = Difficulty();
    // Must come before ShowLevels, which reads the unlock status as it builds; on a first run
    // level 1 would otherwise appear locked.
    UnlockFirstLevels();
    SetDifficultyLevelText();
    // Hard has two levels more: global numbers 61 to 92.
    ShowLevels(difficulty == 3 ? 32 : 30);
}

void LevelSelection::OnUpdate() {
    auto* input = engine().Service<engine::InputSystem>();
    if (input && input->IsBackPressedThisFrame()) engine().LoadPrevious();
}

void LevelSelection::SetDifficultyLevelText() {
    if (!difficultyLevelTxt) return;
    if (difficulty == 1) difficultyLevelTxt->text = "EASY";
    if (difficulty == 2) difficultyLevelTxt->text = "MEDIUM";
    if (difficulty == 3) difficultyLevelTxt->text = "HARD";
}

void LevelSelection::ShowLevels(int amount) {
    if (!content) return;
    for (int local = 1; local <= amount; ++local) {
        engine::Object* level = engine().Create(levelTemplate, content->position(), content.Get());
        level->SetName(std::to_string(local));
        if (auto* button = level->GetComponent<engine::Button>()) {
            // The listener holds a Ref, so a tap after the button is gone finds it empty instead
            // of following a stale pointer.
            engine::Ref<engine::Object> self = level;
            button->AddListener([this, self] {
                if (self) SelectLevel(GetLevel(self->name()));
            });
        }
        if (engine::Object* num = level->FindChild("num"))
            if (auto* t = num->GetComponent<engine::Text>()) t->text = std::to_string(local);
        engine::Object* stars = level->FindChild("stars");
        CheckLevelUnlockStatus(level, GetLevel(level->name()), stars);
    }
}

void LevelSelection::CheckLevelUnlockStatus(engine::Object* level, int levelNo, engine::Object* starsObj) {
    if (GetLevelStatus(levelNo) != 1) return;
    const std::string starsKey = GameConstants::LevelKey(GameConstants::starsGot, levelNo);
    if (Storage::GetInt(starsKey, 0) != 0 && starsObj) starsObj->SetActive(true);
    if (engine::Object* num = level->FindChild("num")) ChangeFontToYellow(num->GetComponent<engine::Text>());
    if (auto* img = level->GetComponent<engine::Image>()) img->sprite = levelUnlockedSprite;
    int s = Storage::GetInt(starsKey, 0);
    if (!starsObj) return;
    // Lights stars from the first child: with 2 earned and 3 children, s runs 2, 1, 0 and the
    // third keeps its sprite. The child count caps a larger stored value.
    for (std::size_t i = 0; i < starsObj->ChildCount() && s > 0; ++i, --s)
        if (auto* img = starsObj->Child(i)->GetComponent<engine::Image>()) img->sprite = starEnableImg;
}

void LevelSelection::UnlockFirstLevels() {
    // The first level of each difficulty; writing 1 again on later visits changes nothing.
    for (int n : {1, 31, 61}) UnlockLevel(n);
}

void LevelSelection::SelectLevel(int levelNo) {
    // Locked buttons have a listener too, so the tap is refused here.
    if (GetLevelStatus(levelNo) != 1) return;
    Storage::SetInt(GameConstants::selectedLevel, levelNo);
    engine().LoadNext();
}

void LevelSelection::ChangeFontToYellow(engine::Text* textAsset) {
    if (!textAsset) return;
    textAsset->font = yellowFont;
    textAsset->color = yellowColor;
}

int LevelSelection::GetLevelStatus(int levelNo) const {
    return Storage::GetInt(GameConstants::LevelKey(GameConstants::levelStatus, levelNo), 0);
}

void LevelSelection::UnlockLevel(int levelNo) { Storage::SetInt(GameConstants::LevelKey(GameConstants::levelStatus, levelNo), 1); }

int LevelSelection::GetLevel(const std::string& str) const {
    const int n = engine::TextNumber::OfName(str).value_or(0);
    // Medium starts after 30 easy levels and hard after 60: "5" on hard is level 65.
    if (difficulty == 2) return n + 30;
    if (difficulty == 3) return n + 60;
    return n;
}

}  // namespace Heistgrid
