#pragma once
#include "platform/math/vector3.h"

namespace engine {
class Camera;
}

class Utils {
public:
    // The world point the camera maps a screen point to, at the depth of its near clipping plane.
    static engine::Vector3 ScreenToWorld(const engine::Camera& camera, engine::Vector3 position);
};
