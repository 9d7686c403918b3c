#pragma once
#include <string>
#include <vector>

namespace pictures {

// The twelve Tileshift pictures, drawn from code: each a colourful scene with detail in every part,
// so that each of its 9 or 16 pieces can be told from its neighbours.
class SceneBook {
public:
    struct Picture {
        std::string key;  // the level table's picture key, and the file's name
        std::string svg;
    };
    static constexpr int kSize = 1024;

    static std::vector<Picture> All();
    // The picture of one key; empty svg when there is none.
    static Picture Of(const std::string& key);
};

}  // namespace pictures
