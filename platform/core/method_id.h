#pragma once
#include <array>
#include <cstring>
#include <typeindex>

namespace engine {

// The identity of a member function, used to cancel delayed calls and to unsubscribe from events
// "by method": two ids are equal when they name the same member of the same class.
class MethodId {
public:
    template <class M>
    static MethodId Of(M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= kSize, "member function pointer larger than expected");
        MethodId id(typeid(M));
        std::memcpy(id.bytes_.data(), &method, sizeof(M));
        return id;
    }
    bool operator==(const MethodId& o) const { return type_ == o.type_ && bytes_ == o.bytes_; }

private:
    static constexpr std::size_t kSize = 2 * sizeof(void*);
    explicit MethodId(std::type_index t) : type_(t) { bytes_.fill(0); }
    std::type_index type_;
    std::array<unsigned char, kSize> bytes_{};
};

}  // namespace engine
