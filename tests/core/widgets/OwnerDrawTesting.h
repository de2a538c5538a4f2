// What the tests of the owner-drawn lists share: a host with an owner window for the controls, one
// drawing request recorded, and the list of a combo box painted while it is dropped down.
#pragma once

#include "tests/support/HostFixture.h"

#include "platform/controls/ComboBox.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class OwnerDrawTest : public HostFixture {
protected:
    static constexpr UINT kControlId = 1004;

    void SetUp() override
    {
        HostFixture::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, "Owner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr));
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    // An owner-drawn drop-down list without strings, 200 pixels wide, on the owner window.
    void CreateCombo(CComboBox& combo)
    {
        ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(10, 10, 210, 400), &m_owner,
                                 kControlId));
    }

    // The primitives of one drawing request with the given item, data, state and action, drawn into a
    // recording surface through a context whose pen is pen (or the default pen).
    static std::vector<RecordedPrimitive> DrawRequest(const std::function<void(LPDRAWITEMSTRUCT)>& drawItem,
                                                     const RECT& rect, UINT itemId, ULONG_PTR data, UINT state = 0,
                                                     UINT action = ODA_DRAWENTIRE, CPen* pen = nullptr)
    {
        CRecordingSurface surface;
        CDC dc;
        EXPECT_TRUE(dc.CreateSurfaceDC(&surface));
        CPen* previous = pen ? dc.SelectObject(pen) : nullptr;
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = kControlId;
        item.itemID = itemId;
        item.itemAction = action;
        item.itemState = state;
        item.hDC = dc.GetSafeHdc();
        item.rcItem = rect;
        item.itemData = data;
        drawItem(&item);
        if (previous)
            dc.SelectObject(previous);
        return surface.Primitives();
    }

    // The combo's list dropped down and painted: the selection field, then one request per item.
    static std::vector<RecordedPrimitive> PaintDropped(CComboBox& combo)
    {
        CRecordingSurface surface;
        SetWindowSurface(combo.m_hWnd, &surface);
        combo.ShowDropDown(TRUE);
        combo.UpdateWindow();
        combo.ShowDropDown(FALSE);
        SetWindowSurface(combo.m_hWnd, nullptr);
        return surface.Primitives();
    }

    static std::vector<std::string> Described(const std::vector<RecordedPrimitive>& primitives)
    {
        std::vector<std::string> lines;
        for (const RecordedPrimitive& primitive : primitives)
            lines.push_back(DescribePrimitive(primitive));
        return lines;
    }

    static std::vector<RecordedPrimitive> OfKind(const std::vector<RecordedPrimitive>& primitives, PrimitiveKind kind)
    {
        std::vector<RecordedPrimitive> found;
        std::copy_if(primitives.begin(), primitives.end(), std::back_inserter(found),
                     [kind](const RecordedPrimitive& p) { return p.kind == kind; });
        return found;
    }

    CWnd m_owner;
};
