#pragma once
#include <string>
#include <utility>
#include <vector>

namespace pictures {

// Writes an SVG picture in the subset the game's loader draws: shapes, paths, groups with
// transforms and opacity, and gradients with percentage stops. No text, no clipping, no filters.
class SvgWriter {
public:
    struct Stop {
        double offset;  // 0 to 100 (percent)
        std::string colour;
        double opacity = 1;
    };

    explicit SvgWriter(int size);

    // Gradients are kept in <defs>; shapes name them as "url(#id)".
    std::string LinearGradient(const std::string& id, const std::vector<Stop>& stops, double x1 = 0, double y1 = 0,
                               double x2 = 0, double y2 = 100);
    std::string RadialGradient(const std::string& id, const std::vector<Stop>& stops, double cx = 50, double cy = 50,
                               double r = 50);

    void Rect(double x, double y, double w, double h, const std::string& fill, double rx = 0, double opacity = 1);
    void Circle(double cx, double cy, double r, const std::string& fill, double opacity = 1);
    void Ellipse(double cx, double cy, double rx, double ry, const std::string& fill, double opacity = 1);
    void Path(const std::string& d, const std::string& fill, double opacity = 1);
    void Stroke(const std::string& d, const std::string& colour, double width, double opacity = 1);
    void Polygon(const std::vector<std::pair<double, double>>& points, const std::string& fill, double opacity = 1);
    // A group: everything until EndGroup is transformed ("translate(10 20) rotate(30)") and faded.
    void BeginGroup(const std::string& transform, double opacity = 1);
    void EndGroup();

    int Size() const { return size_; }
    std::string Finish() const;

    // A number with at most two decimals and no trailing zeros.
    static std::string N(double v);

private:
    void Shape(const std::string& element, const std::string& attributes, const std::string& fill, double opacity);

    int size_;
    std::string defs_;
    std::string body_;
};

}  // namespace pictures
