/*
 * Builds an SVG document as text in two buffers. Gradient calls append to defs_ and return a
 * "url(#id)" string, which the caller passes as the fill of a later shape. Drawing calls append to
 * body_ in call order, so later shapes paint over earlier ones. Finish joins both buffers inside
 * the root element. Ids, colours and path data are written as given, so they must already be valid
 * inside a double-quoted attribute.
 */
#include "svg_writer.h"

#include <cmath>
#include <cstdio>

namespace pictures {

SvgWriter::SvgWriter(int size) : size_(size) {}

std::string SvgWriter::N(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100) / 100);
    // "%.2f" guarantees a decimal point, so stripping zeros stops there and keeps those of the
    // whole part: 100 goes "100.00", "100.", "100", and 2.5 goes "2.50", "2.5".
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to negative zero, prints as "-0.00" and is stripped to
    // "-0".
    if (s == "-0") s = "0";
    return s;
}

namespace {
std::string Stops(const std::vector<SvgWriter::Stop>& stops) {
    std::string out;
    for (const auto& s : stops) {
        out += "<stop offset=\"" + SvgWriter::N(s.offset) + "%\" stop-color=\"" + s.colour + "\"";
        // SVG takes a missing opacity as 1, so only smaller values are written.
        if (s.opacity < 1) out += " stop-opacity=\"" + SvgWriter::N(s.opacity) + "\"";
        out += "/>";
    }
    return out;
}
}  // namespace

std::string SvgWriter::LinearGradient(const std::string& id, const std::vector<Stop>& stops, double x1, double y1, double x2,
                                      double y2) {
    defs_ += "<linearGradient id=\"" + id + "\" x1=\"" + N(x1) + "%\" y1=\"" + N(y1) + "%\" x2=\"" + N(x2) + "%\" y2=\"" +
             N(y2) + "%\">" + Stops(stops) + "</linearGradient>\n";
    return "url(#" + id + ")";
}

std::string SvgWriter::RadialGradient(const std::string& id, const std::vector<Stop>& stops, double cx, double cy, double r) {
    // The focal point (fx, fy) repeats the centre, which keeps the gradient concentric.
    defs_ += "<radialGradient id=\"" + id + "\" cx=\"" + N(cx) + "%\" cy=\"" + N(cy) + "%\" r=\"" + N(r) + "%\" fx=\"" + N(cx) +
             "%\" fy=\"" + N(cy) + "%\">" + Stops(stops) + "</radialGradient>\n";
    return "url(#" + id + ")";
}

void SvgWriter::Shape(const std::string& element, const std::string& attributes, const std::string& fill, double opacity) {
    body_ += "<" + element + " " + attributes + " fill=\"" + fill + "\"";
    if (opacity < 1) body_ += " opacity=\"" + N(opacity) + "\"";
    body_ += "/>\n";
}

void SvgWriter::Rect(double x, double y, double w, double h, const std::string& fill, double rx, double opacity) {
    std::string a = "x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\"";
    // With ry absent, SVG uses rx for both radii, so corners are circular.
    if (rx > 0) a += " rx=\"" + N(rx) + "\"";
    Shape("rect", a, fill, opacity);
}

void SvgWriter::Circle(double cx, double cy, double r, const std::string& fill, double opacity) {
    Shape("circle", "cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" r=\"" + N(r) + "\"", fill, opacity);
}

void SvgWriter::Ellipse(double cx, double cy, double rx, double ry, const std::string& fill, double opacity) {
    Shape("ellipse", "cx=\"" + N(cx) + "\" cy=\"" + N(cy) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) + "\"", fill, opacity);
}

void SvgWriter::Path(const std::string& d, const std::string& fill, double opacity) { Shape("path", "d=\"" + d + "\"", fill, opacity); }

void SvgWriter::Stroke(const std::string& d, const std::string& colour, double width, double opacity) {
    // Without fill="none" the path's interior would be painted black, the SVG default.
    body_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + N(width) +
             "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    if (opacity < 1) body_ += " opacity=\"" + N(opacity) + "\"";
    body_ += "/>\n";
}

void SvgWriter::Polygon(const std::vector<std::pair<double, double>>& points, const std::string& fill, double opacity) {
    std::string p;
    // The separator depends on p still being empty: (0,0) and (10,5.5) give "0,0 10,5.5".
    for (const auto& [x, y] : points) p += (p.empty() ? "" : " ") + N(x) + "," + N(y);
    Shape("polygon", "points=\"" + p + "\"", fill, opacity);
}

// Leaves the element open and tracks no depth, so each call needs its own EndGroup before Finish.
// The opacity fades the group as one image, so overlapping shapes inside don't show through each
// other.
void SvgWriter::BeginGroup(const std::string& transform, double opacity) {
    body_ += "<g";
    if (!transform.empty()) body_ += " transform=\"" + transform + "\"";
    if (opacity < 1) body_ += " opacity=\"" + N(opacity) + "\"";
    body_ += ">\n";
}

void SvgWriter::EndGroup() { body_ += "</g>\n"; }

std::string SvgWriter::Finish() const {
    const std::string s = std::to_string(size_);
    // The viewBox matches width and height, making one drawing unit one pixel at natural size.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s +
           "\">\n<defs>\n" + defs_ + "</defs>\n" + body_ + "</svg>\n";
}

}  // namespace pictures
