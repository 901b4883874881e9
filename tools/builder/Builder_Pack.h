// Packing pictures onto texture pages: a skyline packer that puts each
// rectangle at the lowest, then leftmost, place where it fits, group by
// group (the pictures wanted together) and within a group the largest
// rectangles first, opening a new page when none of the open ones has room.
// The result depends only on the sizes, the groups and their order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PackRect {
    int32_t width = 0, height = 0;  // the picture's size
    int32_t group = 0;              // lower groups are placed first
    int32_t page = -1, x = 0, y = 0;  // where the picture lands
};

struct PackResult {
    int32_t pageCount = 0;
    std::vector<std::pair<int32_t, int32_t>> pageSizes;  // width and height: the pictures' extent and the gap
};

// The largest page side: the largest texture the runner makes.
constexpr int32_t PACK_LARGEST_PAGE = 4096;

// Places every rectangle on pages of `page_size` squared, leaving `gap`
// pixels between pictures and from the page edges; a picture larger than
// that has a page of its own, of its size and the gaps. False when a
// picture does not fit the largest page.
bool Pack_Rectangles(std::vector<PackRect>* rects, int32_t page_size, int32_t gap, PackResult* result,
                     std::string* error);
