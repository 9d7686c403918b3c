/*
 * Passes a tap on to GameManager::ArrowClicked with the button's direction and switches the glow.
 * GameManager places, shows and hides the button itself.
 */
#include "combtrail/directional_arrows.h"

#include "combtrail/game_manager.h"
#include "combtrail/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace Combtrail {

void DirectionalArrows::OnTap() {
    UIManager* ui = UIManager::Instance();
    // Stops taps only: the playback calls ArrowClicked directly and keeps working under the cover.
    if (ui && ui->nonClickableFilm && ui->nonClickableFilm->activeSelf()) return;
    if (GameManager* gm = GameManager::Instance()) gm->ArrowClicked(myDirection);
}

void DirectionalArrows::ToggleHighlighter(bool on_or_off) {
    if (myHighlighter) myHighlighter->SetActive(on_or_off);
}

void DirectionalArrows::Hello() { engine::Log::Debug("hi"); }

}  // namespace Combtrail
