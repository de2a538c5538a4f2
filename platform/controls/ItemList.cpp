// Item storage, sorted insertion and searches shared by list boxes and combo boxes.
#include "platform/controls/ItemList.h"

#include "platform/window/Window.h"

#include <cstring>

namespace {

// The text with ASCII letters lowered, trail bytes of double-byte characters left as they are.
std::string FoldCase(const char* text)
{
    // A null text folds to an empty string, so it compares as one.
    std::string folded(text ? text : "");
    for (size_t i = 0; i < folded.size(); ++i) {
        BYTE b = (BYTE)folded[i];
        // A trail byte can have the code of a letter: in code page 932 the pair 0x83 0x41 is one
        // character, and lowering its 0x41 would turn it into another.
        if (IsDBCSLeadByte(b) && i + 1 < folded.size()) {
            ++i;
            continue;
        }
        if (b >= 'A' && b <= 'Z')
            folded[i] = (char)(b - 'A' + 'a');
    }
    return folded;
}

} // namespace

int CompareItemText(const char* a, const char* b)
{
    // Orders by the bytes of the folded texts, not by a language's collation, and reduces the
    // result to -1, 0 or 1.
    std::string fa = FoldCase(a), fb = FoldCase(b);
    int order = fa.compare(fb);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

CItemList::Item CItemList::MakeItem(LPARAM textOrData) const
{
    Item item;
    // The same parameter is a pointer to text in a list with strings and the item's value itself
    // in one without.
    if (m_hasStrings)
        item.text = CString(reinterpret_cast<const char*>(textOrData));
    else
        item.data = (ULONG_PTR)textOrData;
    return item;
}

int CItemList::Add(LPARAM textOrData)
{
    Item item = MakeItem(textOrData);
    int index = Count();
    // A list without strings has nothing to sort by, so its items are appended even when it is
    // marked sorted.
    if (m_sorted && m_hasStrings) {
        // After every item that does not sort behind the new one.
        index = 0;
        // Equal texts keep the order they were added in: "b" added to "a", "B", "c" goes to index
        // 2, behind "B".
        while (index < Count() && CompareItemText(At(index).text, item.text) <= 0)
            ++index;
    }
    m_items.insert(m_items.begin() + index, item);
    return index;
}

int CItemList::Insert(int index, LPARAM textOrData)
{
    // -1 appends. The given place is used even in a sorted list, and Count() itself is a valid
    // index, so three items allow 0 to 3.
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return -1;
    m_items.insert(m_items.begin() + index, MakeItem(textOrData));
    return index;
}

void CItemList::Remove(int index)
{
    if (IsValid(index))
        m_items.erase(m_items.begin() + index);
}

int CItemList::Find(int start, LPARAM textOrData, bool exact) const
{
    int count = Count();
    if (count == 0)
        return -1;
    // An index out of range searches from the top, as -1 does.
    if (start < -1 || start >= count)
        start = -1;
    std::string wanted;
    if (m_hasStrings)
        wanted = FoldCase(reinterpret_cast<const char*>(textOrData));
    // Starts behind start and wraps round, testing start itself last: with 4 items and start 2 the
    // order is 3, 0, 1, 2.
    for (int step = 1; step <= count; ++step) {
        int index = (start + step) % count;
        const Item& item = At(index);
        if (!m_hasStrings) {
            if (item.data == (ULONG_PTR)textOrData)
                return index;
            continue;
        }
        std::string text = FoldCase(item.text);
        // Otherwise a match at the front is enough: "ap" finds "Apple", and an empty text matches
        // the first item tested.
        bool match = exact ? text == wanted : text.compare(0, wanted.size(), wanted) == 0;
        if (match)
            return index;
    }
    return -1;
}

CString CItemList::TextOf(int index) const
{
    if (!IsValid(index))
        return CString();
    if (m_hasStrings)
        return At(index).text;
    // Without strings the "text" is the raw bytes of the value, as many as a ULONG_PTR has.
    ULONG_PTR data = At(index).data;
    return CString(reinterpret_cast<const char*>(&data), (int)sizeof(data));
}

int CItemList::CopyText(int index, char* buffer) const
{
    if (!IsValid(index))
        return -1;
    CString text = TextOf(index);
    // The buffer must hold the text and its terminator, or sizeof(ULONG_PTR) bytes in a list
    // without strings, which gets no terminator. A null buffer only asks for the length.
    if (buffer) {
        std::memcpy(buffer, text.GetString(), (size_t)text.GetLength());
        if (m_hasStrings)
            buffer[text.GetLength()] = '\0';
    }
    return text.GetLength();
}

bool CItemList::Answer(const Messages& codes, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    constexpr LRESULT kError = -1;
    // The codes come from the caller, so list and combo boxes share this chain under their own
    // message numbers. For the find messages, index is the item to start behind.
    int index = (int)wParam;
    if (message == codes.getCount) {
        result = Count();
    } else if (message == codes.getText) {
        result = CopyText(index, reinterpret_cast<char*>(lParam));
    } else if (message == codes.getTextLength) {
        result = IsValid(index) ? TextOf(index).GetLength() : kError;
    } else if (message == codes.getItemData) {
        result = IsValid(index) ? (LRESULT)At(index).data : kError;
    } else if (message == codes.setItemData) {
        if (IsValid(index))
            At(index).data = (ULONG_PTR)lParam;
        result = IsValid(index) ? 0 : kError;
    } else if (message == codes.findString || message == codes.findStringExact) {
        result = Find(index, lParam, message == codes.findStringExact);
    } else {
        // Not one of the item messages: result is untouched and the caller has to handle it.
        return false;
    }
    return true;
}

CString ReadItemText(HWND control, UINT lengthMessage, UINT textMessage, int index)
{
    // The length is asked first to size the buffer; a negative answer means there is no such item.
    int length = (int)::SendMessage(control, lengthMessage, (WPARAM)index, 0);
    if (length < 0)
        return CString();
    std::string buffer((size_t)length + 1, '\0');
    ::SendMessage(control, textMessage, (WPARAM)index, (LPARAM)buffer.data());
    // Built with the explicit length, so zero bytes inside an item's raw value do not cut it
    // short.
    return CString(buffer.data(), length);
}
