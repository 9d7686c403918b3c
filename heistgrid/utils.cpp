/*
 * Passes x and y to the camera with depth zero, dropping the caller's z.
 */
#include "heistgrid/utils.h"

#include "platform/video/camera.h"

engine::Vector3 Utils::ScreenToWorld(const engine::Camera& camera, engine::Vector3 position) {
    return camera.ScreenToWorld({position.x, position.y, 0});
}
