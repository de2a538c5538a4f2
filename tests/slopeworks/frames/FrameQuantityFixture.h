// The fixture of the frame quantity table's tests: the host with its command driver and a raster, the
// command's statics reset for each test and put back afterwards, and a run of the command whose input
// dialog the given script answers.
#pragma once

#include "slopeworks/frames/Com106.h"
#include "slopeworks/frames/Com106Resources.h"
#include "tests/support/DriverFixture.h"

#include "platform/window/MessageBox.h"

#include <gtest/gtest.h>

class FrameQuantityFixture : public RasterDriverBase {
protected:
    void SetUp() override
    {
        RasterDriverBase::SetUp();
        m_savedInput = CCom106::m_inputData;
        m_savedTable = CCom106::m_Suuryouhyoudata;
        ResetStatics();
        SetMessageBoxScript({});
        ClearMessageBoxLog();
    }
    void TearDown() override
    {
        RasterDriverBase::TearDown();
        CCom106::m_inputData = m_savedInput;
        CCom106::m_Suuryouhyoudata = m_savedTable;
        RemoveMessageBoxScript();
    }

    static void ResetStatics()
    {
        CCom106::m_inputData = WAKU_INPUTDATA();
        CCom106::m_Suuryouhyoudata = CWakuSuuryouHyouData();
    }

    // La 120.5, Lb 80.25, N 50, b 200, h 200.
    static void TypeFrames(CDialogUser& user)
    {
        EXPECT_TRUE(user.Type(IDC_WAKU_LA, "120.5"));
        EXPECT_TRUE(user.Type(IDC_WAKU_LB, "80.25"));
        EXPECT_TRUE(user.Type(IDC_WAKU_N, "50"));
        EXPECT_TRUE(user.Type(IDC_WAKU_WIDTH, "200"));
        EXPECT_TRUE(user.Type(IDC_WAKU_HEIGHT, "200"));
    }

    // Starts the command with the script answering its dialog: true when the table now follows the
    // mouse (the dialog was accepted).
    bool RunDialog(DialogScript script)
    {
        Driver().AnswerDialog(IDD_COM106_DLG3, std::move(script));
        if (!Driver().Start("CCom106"))
            return false;
        return Driver().Command() != nullptr && static_cast<CCom106*>(Driver().Command())->m_pHyou != nullptr;
    }

    WAKU_INPUTDATA m_savedInput;
    CWakuSuuryouHyouData m_savedTable;
};
