#include <algorithm>

#include "Files/Debug/Debug_Window.h"

// ---- list controls ------------------------------------------------------------

int32_t DebugList::Selection() const {
    for (size_t i = 0; i < selected.size(); i++) {
        if (selected[i]) return static_cast<int32_t>(i);
    }
    return -1;
}

void DebugList::Select(int32_t row) {
    std::fill(selected.begin(), selected.end(), false);
    if (row >= 0 && row < Count()) selected[static_cast<size_t>(row)] = true;
}

void DebugList::SetSelected(int32_t row, bool on) {
    if (row >= 0 && row < Count()) selected[static_cast<size_t>(row)] = on;
}

void DebugList::InsertRow(int32_t row, const std::string& text) {
    if (row < 0 || row > Count()) row = Count();
    rows.insert(rows.begin() + row, text);
    itemData.insert(itemData.begin() + row, row);
    selected.insert(selected.begin() + row, false);
    inserts++;
}

void DebugList::DeleteRow(int32_t row) {
    if (row < 0 || row >= Count()) return;
    rows.erase(rows.begin() + row);
    itemData.erase(itemData.begin() + row);
    selected.erase(selected.begin() + row);
    deletes++;
}

void DebugList_SetRow(DebugList* list, int32_t row, const std::string& text) {
    if (row < list->Count()) {
        if (list->rows[static_cast<size_t>(row)] == text) return;
        bool was_selected = list->selected[static_cast<size_t>(row)];
        list->DeleteRow(row);
        list->InsertRow(row, text);
        list->selected[static_cast<size_t>(row)] = was_selected;
    } else {
        list->InsertRow(list->Count(), text);
    }
    list->itemData[static_cast<size_t>(row < list->Count() ? row : list->Count() - 1)] = row;
}

void DebugList_Truncate(DebugList* list, int32_t count) {
    for (int32_t row = list->Count() - 1; row >= count && row >= 0; row--) list->DeleteRow(row);
}

// ---- panes ----------------------------------------------------------------------

namespace {

struct PaneTemplate {
    const char* title;
    const char* section;
    int32_t lists[3];
    int32_t listCount;
    int32_t width, height;  // pixels
    bool multiSelection;
};

// Pane 9 has no template and is never used.
const PaneTemplate PANE_TEMPLATES[] = {
    {"Globals", "GlobalsWindow", {1059, 1008, 0}, 2, 518, 206, false},
    {"Instances", "InstancesWindow", {1075, 1076, 1074}, 3, 524, 245, false},
    {"Messages", "MessagesWindow", {1077, 0, 0}, 1, 524, 263, true},
    {"Locals", "", {1078, 1079, 0}, 2, 542, 249, false},
};

const PaneTemplate* TemplateOf(int32_t index) {
    if (index < 0 || index > DEBUG_PANE_LOCALS_LAST) return nullptr;
    return &PANE_TEMPLATES[index < DEBUG_PANE_LOCALS_FIRST ? index : 3];
}

int32_t LeadingRows(const DebugPane* pane) { return pane->lists[0].Count(); }

}  // namespace

void DebugPane_Init(DebugPane* pane) { *pane = DebugPane{}; }

void DebugPane_Setup(DebugPane* pane, int32_t index) {
    DebugPane_Init(pane);
    const PaneTemplate* t = TemplateOf(index);
    if (!t) return;
    pane->listCount = t->listCount;
    for (int32_t i = 0; i < t->listCount; i++) {
        pane->lists[i].id = t->lists[i];
        pane->lists[i].multiSelection = t->multiSelection;
    }
    pane->multiSelection = t->multiSelection;
    pane->title = t->title;
    pane->section = index >= DEBUG_PANE_LOCALS_FIRST ? "LocalsWindow" + std::to_string(index) : t->section;
    pane->window = true;
    pane->windowRect = DebugRect{0, 0, t->width, t->height};
}

void DebugPane_Place(DebugForm* form, DebugPane* pane) {
    if (pane->placement.Width() < 1) {
        int32_t n = 1;
        for (const DebugPane& other : form->panes) {
            if (other.visible && &other != pane) n++;
        }
        int32_t width = pane->windowRect.Width(), height = pane->windowRect.Height();
        pane->windowRect.left = form->formRect.left + 8 * n;
        pane->windowRect.top = form->formRect.top + 32 * n;
        pane->windowRect.right = pane->windowRect.left + width;
        pane->windowRect.bottom = pane->windowRect.top + height;
    } else {
        pane->windowRect = pane->placement;
    }
}

void DebugPane_Show(DebugForm* form, DebugPane* pane) {
    if (!pane->window) return;
    if (!pane->visible) DebugPane_Place(form, pane);
    pane->visible = true;
    DebugPane_Layout(pane);
}

void DebugPane_Hide(DebugPane* pane) { pane->visible = false; }

void DebugPane_RequestLayout(DebugPane* pane) { pane->needsLayout = true; }

int32_t DebugPane_ScrollMaximum(const DebugPane* pane) {
    // The range is 0 .. rows + 2; the position stops where the last page begins.
    int32_t range_end = LeadingRows(pane) + 2;
    int32_t page = pane->pageRows > 0 ? pane->pageRows : 1;
    return std::max(0, range_end - page + 1);
}

void DebugPane_Layout(DebugPane* pane) {
    pane->pageRows = pane->windowRect.Height() / DEBUG_ROW_HEIGHT;
    pane->needsLayout = false;
    DebugPane_Scroll(pane, -1);
}

void DebugPane_Scroll(DebugPane* pane, int32_t code, int32_t thumb) {
    int32_t page = pane->pageRows > 0 ? pane->pageRows : 1;
    int32_t position = pane->scrollPosition;
    switch (code) {
        case 0: position -= 1; break;
        case 1: position += 1; break;
        case 2: position -= page; break;
        case 3: position += page; break;
        case 5: position = thumb; break;
        case 6: position = 0; break;
        case 7: position = DebugPane_ScrollMaximum(pane); break;
        default: break;
    }
    position = std::clamp(position, 0, DebugPane_ScrollMaximum(pane));
    pane->scrollPosition = position;
    pane->scrollOffset = -position * DEBUG_ROW_HEIGHT;
}

void DebugPane_KeepSelectionVisible(DebugPane* pane, int32_t row) {
    int32_t p = pane->scrollPosition;
    int32_t n = pane->pageRows;
    if (row < p) {
        DebugPane_Scroll(pane, 0);
    } else if (row >= p + n - 3) {
        DebugPane_Scroll(pane, 1);
    }
}

void DebugPane_SelectRow(DebugPane* pane, int32_t row) {
    for (int32_t i = 0; i < pane->listCount; i++) pane->lists[i].Select(row);
    pane->selectedRow = row;
}

void DebugPane_Wheel(DebugPane* pane, int32_t step) {
    if (pane->multiSelection) {
        DebugPane_WheelMulti(pane, step);
        return;
    }
    int32_t rows = LeadingRows(pane);
    if (rows == 0) return;
    int32_t row = std::clamp(pane->lists[0].Selection() + step, 0, rows - 1);
    DebugPane_SelectRow(pane, row);
    DebugPane_KeepSelectionVisible(pane, row);
}

void DebugPane_WheelMulti(DebugPane* pane, int32_t step) {
    int32_t rows = LeadingRows(pane);
    if (rows == 0) return;
    int32_t start = pane->lists[0].Selection();
    if (start < 0) start = 0;
    int32_t row = start + step;
    if (row >= rows) return;
    if (row < 0) row = 0;
    for (int32_t i = 0; i < pane->listCount; i++) {
        pane->lists[i].SetSelected(start, false);
        pane->lists[i].SetSelected(row, true);
    }
    DebugPane_KeepSelectionVisible(pane, pane->lists[0].Selection());
}

DebugPane* DebugForm_FindLocalsPane(DebugForm* form, int32_t index) {
    if (!form || index < DEBUG_PANE_LOCALS_FIRST || index > DEBUG_PANE_LOCALS_LAST) return nullptr;
    return &form->panes[index];
}
