// The fixture of the net development drawing and net accessories commands run through the host's
// command driver: a parts folder of the example net parts, the library's net design, its tables and
// their profile strings, the remembered dialog choices and the message boxes all put back after each
// test.
#pragma once

#include "slopeworks/nets/Com130Dlg1.h"
#include "slopeworks/nets/Com130Setting.h"
#include "slopeworks/nets/Com131Dlg1.h"
#include "slopeworks/nets/RocknetSuuryouData.h"

#include "core/entities/Stroke.h"
#include "core/hostlink/ArchiveVersion.h"
#include "platform/window/MessageBox.h"
#include "tests/slopeworks/nets/NetPartsFolder.h"
#include "tests/support/DriverFixture.h"
#include "tests/support/StaticGuard.h"

#include <algorithm>
#include <string>
#include <vector>

class NetCommandFixture : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
        ResetDesign();
        CCom130Dlg1::ForgetTab();
        CCom131Dlg1::ForgetChoices();
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        ResetDesign();
        CCom130Dlg1::ForgetTab();
        CCom131Dlg1::ForgetChoices();
        RemoveMessageBoxScript();
        ClearMessageBoxLog();
    }

    // The library's design as the library makes it at load.
    static void ResetDesign()
    {
        CCom130Setting fresh;
        CCom130Setting& s = *CCom130Setting::LibrarySetting();
        s.ClearPartsSource();
        s.m_patternId = fresh.m_patternId;
        s.m_vPitch = fresh.m_vPitch;
        s.m_hPitch = fresh.m_hPitch;
        s.m_vCount = fresh.m_vCount;
        s.m_hCount = fresh.m_hCount;
        s.m_width = fresh.m_width;
        s.m_height = fresh.m_height;
        s.m_form = fresh.m_form;
        s.m_size = fresh.m_size;
        s.m_vOverhangOn = fresh.m_vOverhangOn;
        s.m_hOverhangOn = fresh.m_hOverhangOn;
        s.m_topOverhangOn = fresh.m_topOverhangOn;
        s.m_vOverhang = fresh.m_vOverhang;
        s.m_hOverhang = fresh.m_hOverhang;
        s.m_topOverhang = fresh.m_topOverhang;
        s.m_scale = fresh.m_scale;
    }

    std::vector<CStroke*> NewEntities(const std::vector<CStroke*>& before)
    {
        std::vector<CStroke*> added;
        for (CStroke* e : Driver().Entities()) {
            if (std::find(before.begin(), before.end(), e) == before.end())
                added.push_back(e);
        }
        return added;
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::string> MessageTexts()
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : GetMessageBoxLog())
            texts.push_back(box.text.str());
        return texts;
    }

    NetPartsFolder m_parts;
    StaticGuard<int> m_version{g_archiveVersionForOcx, 500};
    StaticGuard<CString> m_profLinetype{CCom130Setting::profstr_linetype};
    StaticGuard<CString> m_profRopes{CCom130Setting::profstr_rp_id};
    StaticGuard<CString> m_profParts{CCom130Setting::profstr_np_id};
    StaticGuard<CString> m_profOn{CCom130Setting::profstr_buhinOnOff};
    StaticGuard<CString> m_profSize{CCom130Setting::profstr_buhinSize};
    StaticGuard<CRocknetSuuryouData> m_quantities{CRocknetSuuryouData::m_shared};
};
