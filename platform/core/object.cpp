/*
 * Keeps the object tree: owning links between objects, the shown state and the positions derived
 * from the parents. parent_ and the owning list (a parent's children_ or the engine's roots_) have
 * to agree, and SetParent changes both together. activeInHierarchy_ is a cached result that
 * RefreshActive pushes down the tree, while world position and scale are worked out from the
 * parents at each call.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() {
    // Cleared first, so references held by components or children already test as absent while the
    // rest is torn down.
    life_->alive = false;
    // Components go before children so a component's destructor never sees a half-freed subtree.
    components_.clear();
    children_.clear();
}

void Object::Attach(std::unique_ptr<Component> c, bool updates) {
    Component* raw = c.get();
    // The owner is set before the engine hears of the component, so that call can already reach
    // the object.
    raw->object_ = this;
    components_.push_back(std::move(c));
    engine_.ComponentAttached(raw, updates);
}

void Object::RefreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_) ch->RefreshActive(activeInHierarchy_);
}

// Under a hidden parent only activeSelf_ changes; the engine is told only when the effective state
// flips.
void Object::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool before = activeInHierarchy_;
    activeSelf_ = on;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (before == activeInHierarchy_) return;
    if (activeInHierarchy_)
        engine_.Activated(*this);
    else
        engine_.Deactivated(*this);
}

void Object::SetParent(Object* parent) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Taken while the old parent still applies; SetPosition below turns it into a local position
    // under the new one. The local scale is left alone.
    Vector3 world = position();
    auto& from = parent_ ? parent_->children_ : engine_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& u) { return u.get() == this; });
    if (it == from.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : engine_.roots_).push_back(std::move(self));
    SetPosition(world);
    bool before = activeInHierarchy_;
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) {
        if (activeInHierarchy_)
            engine_.Activated(*this);
        else
            engine_.Deactivated(*this);
    }
}

Object* Object::FindChild(const std::string& name) const {
    for (auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

Object* Object::FindPath(const std::string& path) const {
    const Object* at = this;
    std::size_t start = 0;
    // "a/b" looks up "a", then "b" beneath it; a miss ends the walk with null. A trailing slash
    // asks for a child with an empty name.
    while (at && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(at);
}

std::size_t Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

Vector3 Object::lossyScale() const {
    Vector3 s = localScale_;
    for (Object* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

// Per axis: a parent at 10 with scale 2 puts local 3 at 16.
Vector3 Object::position() const {
    if (!parent_) return localPosition_;
    Vector3 ps = parent_->lossyScale();
    Vector3 pp = parent_->position();
    return {pp.x + ps.x * localPosition_.x, pp.y + ps.y * localPosition_.y, pp.z + ps.z * localPosition_.z};
}

void Object::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    Vector3 ps = parent_->lossyScale();
    Vector3 pp = parent_->position();
    // Inverts position(): (16 - 10) / 2 = 3. An axis with zero scale gets local 0 instead of a
    // division by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localPosition_ = {div(world.x - pp.x, ps.x), div(world.y - pp.y, ps.y), div(world.z - pp.z, ps.z)};
}

void Object::KeepAcrossLoads() {
    if (parent_) SetParent(nullptr);
    keepAcrossLoads_ = true;
}

}  // namespace engine
