#pragma once
#include "heistgrid/rules/directions.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

class InputManager;
namespace engine {
class Object;
}

// Recognises a swipe from each touch start and end: at least `minimumDistance` world units, at most
// `maximumTime` seconds, and within `directionThreshold` (a cosine) of up, down, left or right.
class SwipeDetection : public engine::Component {
public:
    using Swiped = engine::Event<engine::Object*, Heistgrid::Directions>;

    float minimumDistance = 0.2f;
    float maximumTime = 1.0f;
    float directionThreshold = 0.9f;
    Swiped OnPlayerSwipe;
    engine::Ref<InputManager> inputManager;
    engine::Vector2 startPosition{};
    float startTime = 0;
    engine::Vector2 endPosition{};
    float endTime = 0;
    engine::Ref<engine::Object> objectTouched;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwipeStart(engine::Vector2 position, float time, engine::Object* objectSwiped);
    void SwipeEnd(engine::Vector2 position, float time);
    void DetectSwipe();
    void SwipeDirection(engine::Vector2 direction);
};
