/*
 * Queues clipped fills and raster draws, then at the end of a frame works out which rectangles
 * differ from the last one and replays the queue inside just those. Queueing settles the clip of
 * each op, so the later passes need no clip state and two frames can be compared op by op. Each
 * damaged rectangle is replayed in bands, in queue order, with overwriting fills skipping pixels
 * that a later unscaled raster will cover. The row blending underneath has an SSE2 path and a
 * scalar one, which follow the same rounding. The scratch vectors are members, so their storage is
 * reused from row to row and frame to frame.
 */
#include "platform/video/compositor.h"

#include <algorithm>
#include <cstring>

#include "platform/video/changed_areas.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// x * y / 255, rounded, for bytes.
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) {
    // Adding t >> 8 makes up for dividing by 256 instead of 255. For 255 * 255, t is 65153, and
    // (65153 + 254) >> 8 gives 255 again, so full times full stays full.
    std::uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t ScalePixel(std::uint32_t p, const std::uint32_t m[4]) {
    return (Mul255(p >> 24, m[3]) << 24) | (Mul255((p >> 16) & 255, m[2]) << 16) |
           (Mul255((p >> 8) & 255, m[1]) << 8) | Mul255(p & 255, m[0]);
}

// Both pixels are premultiplied, so the source is added as it is and only the destination is
// scaled. Half red 0x80800000 over opaque blue 0xFF0000FF has inv 127 and gives 0xFF80007F. The
// caps keep a channel that passes 255 from carrying into its neighbour.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t inv = 255 - (s >> 24);
    const std::uint32_t a = (s >> 24) + Mul255(d >> 24, inv);
    const std::uint32_t r = ((s >> 16) & 255) + Mul255((d >> 16) & 255, inv);
    const std::uint32_t g = ((s >> 8) & 255) + Mul255((d >> 8) & 255, inv);
    const std::uint32_t b = (s & 255) + Mul255(d & 255, inv);
    return (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit lanes: x * y / 255 rounded, lane by lane.
inline __m128i Mul255x8(__m128i x, __m128i y) {
    // The largest value here, 255 * 255 + 128 = 65153, still fits an unsigned 16-bit lane, so the
    // low half of the product is all of it. The lanes must be read as unsigned afterwards, since
    // values above 32767 would be negative otherwise.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    // (t * 257) >> 16 is (t + (t >> 8)) >> 8 in one step.
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Widened pixels lie as B, G, R, A from the lowest lane, so lane 3 of each half is a pixel's
// alpha; it is spread over all four lanes of that pixel.
inline __m128i AlphaLanes(__m128i x) {
    x = _mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(x, _MM_SHUFFLE(3, 3, 3, 3));
}

// Sums may pass 255 here; they are cut when the caller packs the lanes back into bytes with
// saturation, which matches the caps in Over.
inline __m128i Over8(__m128i s, __m128i d) {
    const __m128i k255 = _mm_set1_epi16(255);
    return _mm_add_epi16(s, Mul255x8(d, _mm_sub_epi16(k255, AlphaLanes(s))));
}
#endif


// src over dst for n pixels, src scaled per channel by m (B, G, R, A out of 255) unless `plain`.
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n, const std::uint32_t m[4], bool plain) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i mul = _mm_setr_epi16(static_cast<short>(m[0]), static_cast<short>(m[1]), static_cast<short>(m[2]),
                                       static_cast<short>(m[3]), static_cast<short>(m[0]), static_cast<short>(m[1]),
                                       static_cast<short>(m[2]), static_cast<short>(m[3]));
    // Whole groups of four only; i carries on into the scalar loop, which takes the last 0 to 3
    // pixels, or the whole row without SSE2.
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        // Four clear pixels leave the destination as it was. A clear pixel in a mixed group needs
        // no special case: its inverse alpha is 255, which gives the destination back unchanged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
        if (!plain) {
            slo = Mul255x8(slo, mul);
            shi = Mul255x8(shi, mul);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = Over8(slo, _mm_unpacklo_epi8(d, zero));
        const __m128i hi = Over8(shi, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t s = src[i];
        if (!plain) s = ScalePixel(s, m);
        const std::uint32_t a = s >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? s : Over(s, dst[i]);
    }
}

}  // namespace

// Rows per band: 1080 pixels x 4 bytes x 48 rows is about 200 KB, which stays in a core's cache
// together with the rasters being blended.
constexpr int kBandRows = 48;
// Pixels of area a merge may add without counting as waste (a gap of a few rows between neighbours).
constexpr long long kDamageSlack = 64 * 64;

// The pitch counts pixels, not bytes, because RowAt adds it to a 32-bit pointer. The clip must be
// opened here: a default Box is empty and would make every Fill and Draw drop its op.
Compositor::Compositor(std::uint32_t* pixels, int width, int height, int pitch)
    : pixels_(pixels), width_(std::max(width, 0)), height_(std::max(height, 0)), pitch_(pitch) {
    ClearClip();
}

// Replaces the clip rather than narrowing the current one, and ops already queued keep theirs. In
// a buffer 100 wide, x = -20 and w = 50 give 0 to 30, while x = 120 gives the empty range 100 to
// 100.
void Compositor::SetClip(int x, int y, int w, int h) {
    clip_.x0 = std::clamp(x, 0, width_);
    clip_.y0 = std::clamp(y, 0, height_);
    clip_.x1 = std::clamp(x + std::max(w, 0), clip_.x0, width_);
    clip_.y1 = std::clamp(y + std::max(h, 0), clip_.y0, height_);
}

void Compositor::Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                      bool blend) {
    // A fill with alpha 0 is dropped only when blending; an overwriting one still has to write its
    // clear pixels.
    if (w <= 0 || h <= 0 || (blend && a == 0)) return;
    Op op;
    op.x = x, op.y = y, op.w = w, op.h = h;
    op.tint = {r, g, b, a};
    // An opaque blend gives the same pixels as overwriting, and as an overwrite it can go through
    // FillVisible.
    op.blend = blend && a != 255;
    op.clip = {std::max(x, clip_.x0), std::max(y, clip_.y0), std::min(x + w, clip_.x1), std::min(y + h, clip_.y1)};
    if (op.clip.x0 < op.clip.x1 && op.clip.y0 < op.clip.y1) ops_.push_back(std::move(op));
}

void Compositor::Draw(std::shared_ptr<const Raster> raster, int srcWidth, int x, int y, int w, int h, Tint tint) {
    if (!raster || raster->Empty() || w <= 0 || h <= 0 || tint.a == 0) return;
    srcWidth = std::min(srcWidth, raster->Width());
    if (srcWidth <= 0) return;
    Op op;
    // The id must be read before the next line moves the pointer away. It also outlives the raster
    // reference, which Finish drops, and so is what the next frame is compared by.
    op.rasterId = raster->Id();
    op.raster = std::move(raster);
    op.srcWidth = srcWidth;
    op.x = x, op.y = y, op.w = w, op.h = h;
    op.tint = tint;
    // Only the clip is cut. The op keeps its full x, y, w and h, because DrawNow works out source
    // rows and columns from them.
    op.clip = {std::max(x, clip_.x0), std::max(y, clip_.y0), std::min(x + w, clip_.x1), std::min(y + h, clip_.y1)};
    if (op.clip.x0 < op.clip.x1 && op.clip.y0 < op.clip.y1) ops_.push_back(std::move(op));
}

// The order matters: the damage needs both lists, and composing needs the rasters still held by
// ops_. Only then does this queue become the previous one and let go of its rasters.
void Compositor::Finish() {
    FindDamage();
    for (const Box& area : damage_) Compose(area);
    previous_.swap(ops_);
    for (Op& op : previous_) op.raster.reset();
    ops_.clear();
}

void Compositor::FindDamage() {
    damage_.clear();
    if (whole_) {
        whole_ = false;
        if (width_ > 0 && height_ > 0) damage_.push_back({0, 0, width_, height_});
        return;
    }
    // Ops in the same place in both lists are compared one to one; when some were added or removed,
    // everything between the common beginning and the common end counts as changed. Outside the
    // damage both frames then run the same ops in the same order over the same pixels.
    if (ops_.size() == previous_.size()) {
        // Both places are damaged: the new one to show the op, the old one to bring back what lay
        // under it.
        for (std::size_t i = 0; i < ops_.size(); ++i)
            if (!(ops_[i] == previous_[i])) AddDamage(ops_[i].clip), AddDamage(previous_[i].clip);
    } else {
        std::size_t head = 0;
        const std::size_t shorter = std::min(ops_.size(), previous_.size());
        while (head < shorter && ops_[head] == previous_[head]) ++head;
        // The tail may not reach into the head, or an op would be matched twice. Going from A A to
        // A A A, head is 2 and tail must stay 0; a tail of 2 would leave no range to damage and
        // the added op would be missed. Going from A B C to A X B C, head is 1 and tail 2, so only
        // X is damaged.
        std::size_t tail = 0;
        while (tail < shorter - head && ops_[ops_.size() - 1 - tail] == previous_[previous_.size() - 1 - tail]) ++tail;
        for (std::size_t i = head; i < ops_.size() - tail; ++i) AddDamage(ops_[i].clip);
        for (std::size_t i = head; i < previous_.size() - tail; ++i) AddDamage(previous_[i].clip);
    }
    // Much of the frame changed: one pass over all of it costs less than many over parts of it.
    long long area = 0;
    for (const Box& b : damage_) area += b.Area();
    // The limit is 60 percent of the buffer: for 1080 x 1920 that is 1244160 pixels. Boxes that
    // overlap after a forced merge are counted twice in the sum.
    if (area * 10 > static_cast<long long>(width_) * height_ * 6) damage_.assign(1, {0, 0, width_, height_});
}

void Compositor::AddDamage(const Box& box) {
    Box b{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width_), std::min(box.y1, height_)};
    // An empty box must not get further, since unite takes the corners as they are and would
    // stretch a neighbour towards it.
    if (b.Empty()) return;
    auto unite = [](const Box& p, const Box& q) {
        return Box{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
    };
    // With a slack of 4096, two boxes 1000 wide and 50 high are joined across a gap of 4 rows
    // (104000 against 104096) but not across 5.
    AddChangedArea(damage_, b, kMaxDamage, kDamageSlack, [](const Box& x) { return x.Area(); }, unite);
}

void Compositor::Compose(const Box& area) {
    for (int band = area.y0; band < area.y1; band += kBandRows) {
        const int bandEnd = std::min(band + kBandRows, area.y1);
        auto cut = [&](const Box& c) {
            return Box{std::max(c.x0, area.x0), std::max(c.y0, band), std::min(c.x1, area.x1), std::min(c.y1, bandEnd)};
        };
        // Collected afresh for each band in queue order, so the indices ascend and the last one
        // alone tells whether any hider comes after a given fill.
        hiders_.clear();
        for (std::size_t i = 0; i < ops_.size(); ++i)
            if (Hides(ops_[i]) && !cut(ops_[i].clip).Empty()) hiders_.push_back(i);
        for (std::size_t i = 0; i < ops_.size(); ++i) {
            const Op& op = ops_[i];
            const Box clip = cut(op.clip);
            if (clip.Empty()) continue;
            if (op.raster)
                DrawNow(op, clip);
            else if (!op.blend && !hiders_.empty() && hiders_.back() > i)
                FillVisible(i, clip);
            else
                FillNow(op, clip);
        }
    }
}


// At full tint alpha and 1:1 size the raster's solid pixels stay solid and map straight to buffer
// pixels, so its solid spans can be trusted as cover. The tint's colour does not matter, as it
// leaves alpha alone.
bool Compositor::Hides(const Op& op) const {
    return op.raster && op.tint.a == 255 && op.srcWidth == op.w && op.raster->Height() == op.h;
}

void Compositor::FillVisible(std::size_t index, const Box& clip) {
    const Tint& c = ops_[index].tint;
    const std::uint32_t p = (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    for (int y = clip.y0; y < clip.y1; ++y) {
        hidden_.clear();
        for (std::size_t j : hiders_) {
            // A raster queued before the fill lies under it and hides nothing.
            if (j <= index) continue;
            const Op& h = ops_[j];
            if (y < h.clip.y0 || y >= h.clip.y1) continue;
            const int sy = y - h.y;
            const int b = std::max(h.clip.x0, h.x + h.raster->SolidBegin(sy));
            const int e = std::min(h.clip.x1, h.x + std::min(h.raster->SolidEnd(sy), h.srcWidth));
            if (b < e) hidden_.emplace_back(b, e);
        }
        // The sweep below needs the spans ordered by their start. For a clip of 0 to 100 with
        // spans 20 to 50 and 40 to 70, it fills 0 to 20 and then 70 to 100; the max keeps x from
        // stepping back where spans overlap or nest.
        std::sort(hidden_.begin(), hidden_.end());
        std::uint32_t* row = RowAt(y);
        int x = clip.x0;
        for (const auto& [b, e] : hidden_) {
            if (b > x) std::fill(row + x, row + std::min(b, clip.x1), p);
            x = std::max(x, e);
            if (x >= clip.x1) break;
        }
        if (x < clip.x1) std::fill(row + x, row + clip.x1, p);
    }
}

void Compositor::FillNow(const Op& op, const Box& clip) {
    const int n = clip.x1 - clip.x0;
    const Tint& c = op.tint;
    if (!op.blend) {
        const std::uint32_t p = (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
        for (int y = clip.y0; y < clip.y1; ++y) std::fill_n(RowAt(y) + clip.x0, n, p);
        return;
    }
    // BlendRow expects premultiplied pixels, so the straight colour is multiplied by its alpha
    // first: white at alpha 128 becomes 0x80808080. One row of it serves as the source for every
    // line.
    const std::uint32_t p = (std::uint32_t(c.a) << 24) | (Mul255(c.r, c.a) << 16) | (Mul255(c.g, c.a) << 8) | Mul255(c.b, c.a);
    row_.assign(static_cast<std::size_t>(n), p);
    const std::uint32_t none[4] = {255, 255, 255, 255};
    for (int y = clip.y0; y < clip.y1; ++y)
        BlendRow(RowAt(y) + clip.x0, row_.data(), n, none, true);
}

void Compositor::DrawNow(const Op& op, const Box& clip) {
    const Raster& raster = *op.raster;
    const Tint& tint = op.tint;
    const int x = op.x, y = op.y, w = op.w, h = op.h, srcWidth = op.srcWidth;
    const int x0 = clip.x0, y0 = clip.y0, x1 = clip.x1, y1 = clip.y1;
    // Premultiplied pixels take the tint's alpha into their colour factors too.
    const std::uint32_t m[4] = {Mul255(tint.b, tint.a), Mul255(tint.g, tint.a), Mul255(tint.r, tint.a), tint.a};
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool copy = plain && raster.Opaque();
    if (srcWidth == w && raster.Height() == h) {
        for (int yy = y0; yy < y1; ++yy) {
            const int sy = yy - y;
            // Only the part of the row that holds anything, inside the clip.
            const int b = std::max(x0, x + raster.SpanBegin(sy));
            const int e = std::min(x1, x + std::min(raster.SpanEnd(sy), srcWidth));
            if (b >= e) continue;
            std::uint32_t* dst = RowAt(yy);
            // Shifted back by x, so source and destination share the same buffer column as index.
            const std::uint32_t* src = raster.Row(sy) - x;
            if (copy) {
                std::memcpy(dst + b, src + b, static_cast<std::size_t>(e - b) * sizeof(std::uint32_t));
                continue;
            }
            if (!plain) {
                BlendRow(dst + b, src + b, e - b, m, false);
                continue;
            }
            // The solid middle of the row is a plain copy; only its edges are blended.
            const int sb = std::clamp(x + raster.SolidBegin(sy), b, e), se = std::clamp(x + raster.SolidEnd(sy), sb, e);
            // The clamps keep b <= sb <= se <= e. With b = 10, e = 50 and a solid part from 15 to
            // 45, this blends 5 pixels, copies 30 and blends 5; with no solid part the copy has
            // length 0 and the blends cover the row.
            BlendRow(dst + b, src + b, sb - b, m, true);
            std::memcpy(dst + sb, src + sb, static_cast<std::size_t>(se - sb) * sizeof(std::uint32_t));
            BlendRow(dst + se, src + se, e - se, m, true);
        }
        return;
    }
    // Nearest pixel, sampled at each destination pixel's centre in 16.16 fixed point, which puts
    // the seams where SDL's own stretch puts them.
    const std::uint64_t stepX = (static_cast<std::uint64_t>(srcWidth) << 16) / static_cast<std::uint64_t>(w);
    const std::uint64_t stepY = (static_cast<std::uint64_t>(raster.Height()) << 16) / static_cast<std::uint64_t>(h);
    const int n = x1 - x0;
    columns_.resize(static_cast<std::size_t>(n));
    row_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Counted from the op's own left edge, not the clip's, so a part drawn again picks the
        // same source columns as the whole would and meets its surroundings without a shift. The
        // rows below do the same.
        const std::uint64_t dx = static_cast<std::uint64_t>(x0 + i - x);
        columns_[static_cast<std::size_t>(i)] =
            static_cast<int>(std::min<std::uint64_t>((stepX / 2 + dx * stepX) >> 16, srcWidth - 1));
    }
    for (int yy = y0; yy < y1; ++yy) {
        const std::uint64_t dy = static_cast<std::uint64_t>(yy - y);
        const int sy = static_cast<int>(
            std::min<std::uint64_t>((stepY / 2 + dy * stepY) >> 16, static_cast<std::uint64_t>(raster.Height() - 1)));
        const std::uint32_t* src = raster.Row(sy);
        for (int i = 0; i < n; ++i) row_[static_cast<std::size_t>(i)] = src[columns_[static_cast<std::size_t>(i)]];
        std::uint32_t* dst = RowAt(yy) + x0;
        if (copy)
            std::memcpy(dst, row_.data(), static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        else
            BlendRow(dst, row_.data(), n, m, plain);
    }
}

}  // namespace engine
