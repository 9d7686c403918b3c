#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace engine {

class Engine;

// An object of a screen: a name, a shown/hidden flag, a parent, ordered children, a position and
// the components that give it behaviour. Objects are made by Engine::CreateObject or from templates
// and destroyed with Engine::Destroy (at the end of the frame) or with their screen.
class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetActive(bool on);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    Object* parent() const { return parent_; }
    // Moves this object under `parent` (null: the top level of the screen) as its last child.
    // The world position is kept.
    void SetParent(Object* parent);
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t i) const { return children_[i].get(); }
    // The first direct child with that name, or null.
    Object* FindChild(const std::string& name) const;
    // A path of child names joined by '/', first match at every level.
    Object* FindPath(const std::string& path) const;
    std::size_t SiblingIndex() const;

    // Position: local is relative to the parent (scaled by the parent's scale), world is absolute.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 lossyScale() const;
    // Rotation about the screen's axis in degrees, counter-clockwise; it only turns what this object draws.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        // A class that does not override OnUpdate stays off the per-frame list.
        bool updates = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
        Attach(std::move(c), updates);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // This object's or the first descendant's (depth first, in child order) component of type T.
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Objects marked so are not destroyed when another screen loads (only top-level objects can be;
    // marking a child moves it to the top level first).
    void KeepAcrossLoads();
    bool keptAcrossLoads() const { return keepAcrossLoads_; }
    // Made by the engine for itself (a fresh single instance, say): hidden from scene dumps' editors.
    void SetInternal(bool on) { internal_ = on; }
    bool internal() const { return internal_; }

    bool destroyPending() const { return destroyPending_; }
    Engine& engine() const { return engine_; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> c, bool updates);
    void RefreshActive(bool parentActive);

    Engine& engine_;
    std::string name_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    bool internal_ = false;
    bool destroyPending_ = false;
};

}  // namespace engine
