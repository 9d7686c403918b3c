#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"

// The screen's one T, found lazily on first use. A fresh T on a new hidden object is made when the
// screen has none, so Instance never returns none. The stored instance is replaced on the first read
// after it stopped being present (its screen was unloaded).
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (_instance) return _instance.Get();
        engine::Engine* e = engine::Engine::Current();
        if (!e) throw engine::MissingReference("no engine running");
        std::vector<T*> found = e->FindAll<T>();
        if (!found.empty()) {
            _instance = found.front();
            if (found.size() >= 2)
                engine::Log::Error("There is more than one " + found.front()->TypeName() + " in the scene.");
        }
        if (!_instance) {
            engine::Object* holder = e->CreateObject("Singleton");
            holder->SetInternal(true);
            _instance = holder->AddComponent<T>();
            if (_instance) holder->SetName(_instance->TypeName());
        }
        return _instance.Get();
    }

private:
    static inline engine::Ref<T> _instance;
};
