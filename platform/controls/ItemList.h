// The items of a list box or of a combo box's list: texts (or, for owner-drawn lists without strings,
// only item data), item data, selection marks and heights, with the platform's sorted insertion and its
// string searches.
#pragma once

#include "platform/base/String.h"
#include "platform/window/WinDefs.h"

#include <vector>

class CItemList {
public:
    struct Item {
        CString text;
        ULONG_PTR data = 0;
        bool selected = false;
        UINT height = 0;
    };

    CItemList() = default;
    // Without strings an item's "text" is its data: adding stores the pointer-sized value, searching
    // compares it.
    void SetHasStrings(bool hasStrings) { m_hasStrings = hasStrings; }
    bool HasStrings() const { return m_hasStrings; }
    void SetSorted(bool sorted) { m_sorted = sorted; }

    int Count() const { return (int)m_items.size(); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    Item& At(int index) { return m_items[(size_t)index]; }
    const Item& At(int index) const { return m_items[(size_t)index]; }

    // Adds at the sorted place (sorted lists with strings) or at the end; returns the index.
    int Add(LPARAM textOrData);
    // Inserts at index (-1: at the end; never sorted); -1 when index lies beyond the end.
    int Insert(int index, LPARAM textOrData);
    void Remove(int index);
    void Clear() { m_items.clear(); }

    // The searches of CB_FINDSTRING / LB_FINDSTRING (prefix) and the ..EXACT forms (whole text): ASCII
    // letters match either case (a trail byte of a double-byte character is never folded); the search
    // starts after item start (-1, or an index outside the list, searches from the first item) and
    // wraps round to end with item start itself. Lists without strings compare the item data. -1 when
    // no item matches.
    int Find(int start, LPARAM textOrData, bool exact) const;

    // The bytes WM_GETTEXT-style queries return for an item: its text, or its data's bytes.
    CString TextOf(int index) const;
    // CB_GETLBTEXT / LB_GETTEXT: copies those bytes (a text with its terminator) into the caller's
    // buffer, which must hold them; the length, or -1 for an index outside the list.
    int CopyText(int index, char* buffer) const;

    // The messages a list box and a combo box answer alike, each class with its own codes.
    struct Messages {
        UINT getCount;
        UINT getText;
        UINT getTextLength;
        UINT getItemData;
        UINT setItemData;
        UINT findString;
        UINT findStringExact;
    };
    // Answers one of those messages from the list (errors are -1, success 0, as both classes answer);
    // false for any other message.
    bool Answer(const Messages& codes, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    Item MakeItem(LPARAM textOrData) const;
    bool m_hasStrings = true;
    bool m_sorted = false;
    std::vector<Item> m_items;
};

// An item's text as a list or combo box gives it through its length and text messages (LB_GETTEXTLEN
// and LB_GETTEXT, or the CB_ pair); empty for an index outside the list.
CString ReadItemText(HWND control, UINT lengthMessage, UINT textMessage, int index);

// Comparison of two texts as the sorted lists order them: ASCII case folded outside double-byte
// characters, then byte order. Negative, zero or positive.
int CompareItemText(const char* a, const char* b);
