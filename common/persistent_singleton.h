#pragma once
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

// The first T to be created claims the role and survives screen loads; any later one removes its
// whole object at creation.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

    void OnCreate() override {
        if (instance_) {
            engine().Destroy(&object());
            return;
        }
        instance_ = static_cast<T*>(this);
        object().KeepAcrossLoads();
    }

private:
    static inline engine::Ref<T> instance_;
};
