/*
 * Builds the coin, thief and cop templates, each a name paired with a function that fills in a
 * fresh root object. The picture sits on a child named "Body", and the animation clips pose that
 * child, which leaves the root's own transform free for movement over the board. Clips and
 * RestPose find the child by its name, so a rename has to reach them all.
 */
#include "heistgrid/screens/piece_templates.h"

#include <cmath>

#include "heistgrid/character.h"
#include "heistgrid/character_movement.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "platform/services/app_settings.h"
#include "platform/ui/animator.h"
#include "platform/ui/sprite_renderer.h"

namespace Heistgrid {
namespace {
using engine::Object;

constexpr float kPi = 3.14159265f;

// The sorting order decides the overlap: the coin passes 5 and the characters 10, so a character
// covers a coin on the same tile.
Object* Body(Object& root, const std::string& sprite, float size, int order) {
    Object* body = root.engine().CreateObject("Body", &root);
    auto* sr = body->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = {size, size};
    sr->sortingOrder = order;
    return body;
}

// Undoes rotation, scale and position, the three things the clips change. A clip that touches
// anything else needs its reset here too.
void RestPose(Object& root) {
    if (Object* body = root.FindChild("Body")) {
        body->SetLocalRotation(0);
        body->SetLocalScale({1, 1, 1});
        body->SetLocalPosition({0, 0, 0});
    }
}

// The move animation of a direction: the character leans or stretches that way and hops twice.
// It holds the lean at its end until the "none" trigger brings it back to rest.
engine::Animator::Clip MoveClip(const std::string& direction, const std::string& sound) {
    engine::Animator::Clip clip;
    clip.duration = 0.45f;
    // Captured by value, since the pose runs long after MoveClip has returned.
    clip.pose = [direction, sound](Object& root, float t) {
        Object* body = root.FindChild("Body");
        if (!body) return;
        if (t == 0 && !sound.empty())
            if (auto* src = root.GetComponent<engine::AudioSource>()) src->PlayOneShot(sound);
        // The lean grows for 0.12 s and then holds: at t = 0.06 k is 0.5, so "left" has turned 6
        // of its 12 degrees.
        float k = std::min(1.0f, t / 0.12f);
        // The hops are decoration; the slide itself is the board's and keeps its speed.
        float hop = engine::AppSettings::ReducedMotion() ? 0 : 0.08f * std::fabs(std::sin(t / 0.45f * 2 * kPi));
        float rot = 0, sx = 1, sy = 1, dy = 0;
        if (direction == "left") rot = 12 * k;
        if (direction == "right") rot = -12 * k;
        // The small shift in dy roughly keeps the feet in place while the body stretches or
        // squashes about its centre.
        if (direction == "up") sy = 1 + 0.1f * k, sx = 1 - 0.06f * k, dy = 0.04f * k;
        if (direction == "down") sy = 1 - 0.1f * k, sx = 1 + 0.06f * k, dy = -0.03f * k;
        body->SetLocalRotation(rot);
        body->SetLocalScale({sx, sy, 1});
        body->SetLocalPosition({0, dy + hop, 0});
    };
    return clip;
}

void Animations(Object& root, const std::string& sound) {
    auto* anim = root.AddComponent<engine::Animator>();
    anim->SetRest(RestPose);
    // The clip's name is also the direction MoveClip compares against, so the spelling must match
    // in both.
    for (const char* d : {"left", "up", "right", "down"}) anim->AddClip(d, MoveClip(d, sound));
    auto* src = root.AddComponent<engine::AudioSource>();
    src->volume = 0.8f;
}

// The collider is a little smaller than the one-unit tile spacing, so pieces on neighbouring tiles
// do not overlap.
void CharacterParts(Object& root, CharacterType type) {
    auto* col = root.AddComponent<engine::BoxCollider2D>();
    col->size = {0.96f, 0.96f};
    auto* c = root.AddComponent<Character>();
    c->myCharacter = type;
    root.AddComponent<CharacterMovement>();
}
}  // namespace

engine::Template PieceTemplates::Coin() {
    return {"Coin", [](Object& root) {
                Body(root, "sprites/heistgrid/coin.svg", 0.58f, 5);
                auto* anim = root.AddComponent<engine::Animator>();
                anim->SetRest(RestPose);
                engine::Animator::Clip shine;
                shine.duration = 1.6f;
                shine.pose = [](Object& r, float t) {
                    Object* body = r.FindChild("Body");
                    if (body && engine::AppSettings::ReducedMotion()) {
                        RestPose(r);  // decoration only: the coin lies still
                    } else if (body) {
                        // One bob and two swells fit in the 1.6 s, and both are back at rest at
                        // the end, so a repeat joins without a jump.
                        body->SetLocalPosition({0, 0.05f * std::sin(t / 1.6f * 2 * kPi), 0});
                        float s = 1 + 0.04f * std::sin(t / 1.6f * 4 * kPi);
                        body->SetLocalScale({s, s, 1});
                    }
                };
                anim->AddClip("idle", shine);
                anim->SetBool("idle", true);
            }};
}

engine::Template PieceTemplates::Thief() {
    return {"Thief", [](Object& root) {
                Body(root, "sprites/heistgrid/thief.svg", 0.9f, 10);
                Animations(root, "audio/thief_run.wav");
                CharacterParts(root, CharacterType::thief);
            }};
}

engine::Template PieceTemplates::Cop() {
    return {"Cop", [](Object& root) {
                Body(root, "sprites/heistgrid/cop.svg", 0.9f, 10);
                Animations(root, "audio/cop_run.wav");
                CharacterParts(root, CharacterType::cop);
            }};
}

}  // namespace Heistgrid
