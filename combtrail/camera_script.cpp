/*
 * Both bodies are empty, so starting it or calling SetCamera changes nothing.
 */
#include "combtrail/camera_script.h"

void CameraScript::OnStart() {}

void CameraScript::SetCamera() {}
