/*
 * Turns the start and end of a touch into one of four directions and raises OnPlayerSwipe with the
 * object first touched. SwipeStart stores the beginning; SwipeEnd adds the end and runs the tests,
 * and a gesture that fails one of them is dropped silently.
 */
#include "heistgrid/swipe_detection.h"

#include <cmath>

#include "heistgrid/input_manager.h"
#include "platform/math/vector3.h"

using Heistgrid::Directions;

void SwipeDetection::OnCreate() { inputManager = InputManager::Instance(); }

void SwipeDetection::OnEnable() {
    if (!inputManager) return;
    inputManager->OnStartTouch.Subscribe(this, &SwipeDetection::SwipeStart);
    inputManager->OnEndTouch.Subscribe(this, &SwipeDetection::SwipeEnd);
}

void SwipeDetection::OnDisable() {
    if (!inputManager) return;
    inputManager->OnStartTouch.Unsubscribe(this, &SwipeDetection::SwipeStart);
    inputManager->OnEndTouch.Unsubscribe(this, &SwipeDetection::SwipeEnd);
}

void SwipeDetection::SwipeStart(engine::Vector2 position, float time, engine::Object* objectSwiped) {
    objectTouched = objectSwiped;
    startPosition = position;
    startTime = time;
}

void SwipeDetection::SwipeEnd(engine::Vector2 position, float time) {
    endPosition = position;
    endTime = time;
    DetectSwipe();
    // Forgotten after each end, so a later end without a start can't move the old object.
    objectTouched.Reset();
}

void SwipeDetection::DetectSwipe() {
    float distance = engine::Vector3::Distance(engine::Vector3(startPosition), engine::Vector3(endPosition));
    if (!(distance >= minimumDistance)) return;  // also stops on a distance that is not a number
    if (endTime - startTime > maximumTime) return;
    engine::Vector2 d = endPosition - startPosition;
    // With a positive minimumDistance the length can't be zero here. The cosine tests need this
    // unit vector.
    SwipeDirection(d / d.Magnitude());
}

void SwipeDetection::SwipeDirection(engine::Vector2 direction) {
    if (!objectTouched) return;
    using engine::Vector2;
    Directions found = Directions::none;
    // At 0.9 a swipe may stray about 25 degrees from an axis: (3, 1) gives 0.95 and counts as
    // right, while (1, 1) gives 0.71 and matches nothing.
    if (Vector2::Dot({0, 1}, direction) > directionThreshold)
        found = Directions::up;
    else if (Vector2::Dot({0, -1}, direction) > directionThreshold)
        found = Directions::down;
    else if (Vector2::Dot({-1, 0}, direction) > directionThreshold)
        found = Directions::left;
    else if (Vector2::Dot({1, 0}, direction) > directionThreshold)
        found = Directions::right;
    if (found == Directions::none) return;
    if (OnPlayerSwipe.HasSubscribers()) OnPlayerSwipe.Raise(objectTouched.Get(), found);
}
