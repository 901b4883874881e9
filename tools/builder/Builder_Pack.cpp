#include "tools/builder/Builder_Pack.h"

#include <algorithm>
#include <numeric>

namespace {

struct Segment {
    int32_t x, y, width;
};

// One page's skyline: segments from left to right covering the page width.
class Skyline {
public:
    Skyline(int32_t width, int32_t height) : width_(width), height_(height), segments_{{0, 0, width}} {}

    // The lowest (then leftmost) place for a w x h rectangle; false if none.
    bool Find(int32_t w, int32_t h, int32_t* best_x, int32_t* best_y) const {
        bool found = false;
        for (size_t i = 0; i < segments_.size(); i++) {
            int32_t x = segments_[i].x;
            if (x + w > width_) break;
            int32_t y = 0;
            for (size_t j = i; j < segments_.size() && segments_[j].x < x + w; j++) y = std::max(y, segments_[j].y);
            if (y + h > height_) continue;
            if (!found || y < *best_y) {
                *best_x = x;
                *best_y = y;
                found = true;
            }
        }
        return found;
    }

    void Place(int32_t x, int32_t y, int32_t w, int32_t h) {
        std::vector<Segment> next;
        int32_t right = x + w;
        bool inserted = false;
        auto insert = [&] {
            if (!inserted) next.push_back({x, y + h, w});
            inserted = true;
        };
        for (const Segment& s : segments_) {
            int32_t s_right = s.x + s.width;
            if (s_right <= x) {
                next.push_back(s);
                continue;
            }
            if (s.x >= right) {
                insert();
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, s.y, x - s.x});
            insert();
            if (s_right > right) next.push_back({right, s.y, s_right - right});
        }
        insert();
        // Neighbours of the same height become one segment.
        segments_.clear();
        for (const Segment& s : next) {
            if (!segments_.empty() && segments_.back().y == s.y) {
                segments_.back().width += s.width;
            } else {
                segments_.push_back(s);
            }
        }
        used_w_ = std::max(used_w_, right);
        used_h_ = std::max(used_h_, y + h);
    }

    int32_t UsedWidth() const { return used_w_; }
    int32_t UsedHeight() const { return used_h_; }

private:
    int32_t width_, height_;
    std::vector<Segment> segments_;
    int32_t used_w_ = 0, used_h_ = 0;
};

}  // namespace

bool Pack_Rectangles(std::vector<PackRect>* rects, int32_t page_size, int32_t gap, PackResult* result,
                     std::string* error) {
    std::vector<size_t> order(rects->size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [rects](size_t a, size_t b) {
        const PackRect& ra = (*rects)[a];
        const PackRect& rb = (*rects)[b];
        if (ra.group != rb.group) return ra.group < rb.group;
        if (ra.height != rb.height) return ra.height > rb.height;
        return ra.width > rb.width;
    });
    std::vector<Skyline> pages;
    for (size_t index : order) {
        PackRect& r = (*rects)[index];
        int32_t w = r.width + gap, h = r.height + gap;
        if (w + gap > PACK_LARGEST_PAGE || h + gap > PACK_LARGEST_PAGE) {
            *error = "a picture of " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                     " pixels does not fit a texture page of " + std::to_string(PACK_LARGEST_PAGE) + "x" +
                     std::to_string(PACK_LARGEST_PAGE);
            return false;
        }
        if (w + gap > page_size || h + gap > page_size) {
            // Larger than a page: a page of its own, of its size.
            pages.emplace_back(w, h);
            pages.back().Place(0, 0, w, h);
            r.page = static_cast<int32_t>(pages.size() - 1);
            r.x = gap;
            r.y = gap;
            continue;
        }
        bool placed = false;
        for (size_t p = 0; p < pages.size() && !placed; p++) {
            int32_t x = 0, y = 0;
            if (pages[p].Find(w, h, &x, &y)) {
                pages[p].Place(x, y, w, h);
                r.page = static_cast<int32_t>(p);
                r.x = x + gap;
                r.y = y + gap;
                placed = true;
            }
        }
        if (!placed) {
            // The page's usable area starts `gap` pixels in from the top-left
            // edge; each rectangle keeps `gap` pixels free to its right and below.
            pages.emplace_back(page_size - gap, page_size - gap);
            int32_t x = 0, y = 0;
            pages.back().Find(w, h, &x, &y);
            pages.back().Place(x, y, w, h);
            r.page = static_cast<int32_t>(pages.size() - 1);
            r.x = x + gap;
            r.y = y + gap;
        }
    }
    result->pageCount = static_cast<int32_t>(pages.size());
    result->pageSizes.clear();
    // A page is only as large as its pictures and the gap after them: the
    // runner makes a texture of a page's own size, so every pixel beyond
    // would be decoded and held for nothing.
    for (const Skyline& page : pages)
        result->pageSizes.emplace_back(page.UsedWidth() + gap, page.UsedHeight() + gap);
    return true;
}
