/*
 * Supplies the default script clock: the running engine's own game time.
 */
#include "platform/automation/script_host.h"

#include "platform/core/engine.h"

namespace engine {

double ScriptHost::ScriptTime() { return engine().time(); }

}  // namespace engine
