// The dimension base: class defaults, construction and ownership of the marks and value text, the
// properties of the parts, the end marks and the virtual operations whose base answers are empty.
#include "core/dimensions/SizeObj.h"

#include "core/entities/CompositeParts.h"
#include "core/entities/BlockDxfInput.h"
#include "core/entities/MarkPoint.h"
#include "core/entities/StrokeTypes.h"
#include "core/entities/Text.h"
#include "core/hostlink/HostProtocol.h"
#include "core/linetypes/LTypeArray.h"
#include "platform/base/Archive.h"

#include <cfloat>

ZV_IMPLEMENT_SERIAL(CSizeObj, CStroke, 1)

namespace {
// The profile name of "the layer's line type".
constexpr const char* kByLayerLineTypeName = "レイヤ基本線種";
} // namespace

int CSizeObj::defDirectType = kDimLineInside;
double CSizeObj::defSizeExt = 10.0;
double CSizeObj::defSubExt = 1.0;
double CSizeObj::defSubBlk = 2.0;
int CSizeObj::defMarkSType = kMarkOpenArrow;
int CSizeObj::defMarkEType = kMarkOpenArrow;
int CSizeObj::defMarkCType = kMarkFilledCircle;
double CSizeObj::defTextXSize = 2.5;
double CSizeObj::defTextYSize = 2.5;
double CSizeObj::defTextBlank = 0.0;
CString CSizeObj::defTextFont = "ＭＳ ゴシック";
int CSizeObj::defTextCharset = 1;
int CSizeObj::defTextPos = kDimTextCentred;
double CSizeObj::defTextDist = 0.5;
CString CSizeObj::defTextHeader = "";
int CSizeObj::defTextLBUnit = 0;
int CSizeObj::defTextLUnit = 0;
int CSizeObj::defTextLDigit = 0;
int CSizeObj::defTextABUnit = 1;
int CSizeObj::defTextAUnit = 0;
int CSizeObj::defTextADigit = 0;
int CSizeObj::defSizeLTypeL = -1;
int CSizeObj::defSizeLTypeM = -1;
CString CSizeObj::defSizeLineStr = kByLayerLineTypeName;
CString CSizeObj::defMarkLineStr = kByLayerLineTypeName;
int CSizeObj::bAbleSnap = 1;

namespace {

// The block reader gives the texts of a block definition the face of new dimension texts; from load on
// it reads the two class defaults themselves, so that a change of them reaches it too.
const struct BlockTextFaceLink {
    BlockTextFaceLink() { SetDxfBlockTextFace(&CSizeObj::defTextFont, &CSizeObj::defTextCharset); }
} g_blockTextFaceLink;

} // namespace

namespace {

// The value text sits centred on its origin with its bottom edge there.
constexpr unsigned int kValueTextPosition = kTextCentre + kTextBottom;

} // namespace

CSizeObj::CSizeObj()
{
    InitFromDefaults();
    CStroke::SetProperty();
    if (CWnd* view = GetViewPtr()) {
        SetProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE, 0, 0));
        Set2ndProperty(kPropLineType, (int)view->SendMessage(WM_CAD_GET_DIM_LTYPE2, 0, 0));
    }
}

CSizeObj::CSizeObj(int lineType, int layer, int scale, int group) : CStroke(lineType, layer, scale, group)
{
    InitFromDefaults();
}

CSizeObj::CSizeObj(CSizeObj* src)
    : m_nDirectType(src->m_nDirectType), m_dSizeExt(src->m_dSizeExt), m_dSubExt(src->m_dSubExt),
      m_dSubBlk(src->m_dSubBlk),
      m_pMarkS(src->m_pMarkS != nullptr ? new CMarkPoint(src->m_pMarkS) : nullptr),
      m_pMarkE(src->m_pMarkE != nullptr ? new CMarkPoint(src->m_pMarkE) : nullptr),
      m_pText(src->m_pText != nullptr ? new CText(src->m_pText) : nullptr), m_nTextPos(src->m_nTextPos),
      m_dTextDist(src->m_dTextDist), m_strTextHeader(src->m_strTextHeader),
      m_nTextLBUnit(src->m_nTextLBUnit), m_nTextLUnit(src->m_nTextLUnit), m_nTextLDigit(src->m_nTextLDigit),
      m_nScaleMode(src->m_nScaleMode)
{
    CStroke::SetProperty(src);
    CopyWorkValues(*src);
}

CSizeObj::~CSizeObj()
{
    delete m_pMarkS;
    delete m_pMarkE;
    delete m_pText;
}

void CSizeObj::InitFromDefaults()
{
    m_nDirectType = defDirectType;
    m_dSizeExt = defSizeExt;
    m_dSubExt = defSubExt;
    m_dSubBlk = defSubBlk;
    m_pMarkS = new CMarkPoint(defMarkSType, 0.0, 0.0, 0.0);
    m_pMarkE = new CMarkPoint(defMarkEType, 0.0, 0.0, 0.0);
    m_pText = new CText(CString(), CDPoint(DBL_MAX, DBL_MAX, 0), defTextXSize, defTextYSize, defTextBlank,
                        0.0, kValueTextPosition);
    m_pText->SetFontName(defTextFont);
    m_pText->SetCharset(defTextCharset);
    m_nTextPos = defTextPos;
    m_dTextDist = defTextDist;
    m_strTextHeader = defTextHeader;
    m_nTextLBUnit = defTextLBUnit;
    m_nTextLUnit = defTextLUnit;
    m_nTextLDigit = defTextLDigit;
    m_nScaleMode = kDimValueProjected;
}

// ---- The family's virtual operations: the base answers ------------------------------------------------

UINT CSizeObj::GetSizeType() { return 0; }

void CSizeObj::SetIsAuto(int) { m_nScaleMode = kDimValueNone; }

CString CSizeObj::GetScaleStr() { return CString(); }

CSizeObj* CSizeObj::Divide(CDPoint*) { return nullptr; }

void CSizeObj::DrawSizeLine(CDC*, CViewInfo*, CDPoint*, CDPoint*) {}

void CSizeObj::MarkRefresh() {}

double CSizeObj::GetScaleReal(CStroke*) { return 0.0; }

double CSizeObj::GetScaleShadow(CStroke*, CStroke*) { return 0.0; }

double CSizeObj::GetScaleAngle(CStroke*) { return 0.0; }

// ---- CStroke operations ---------------------------------------------------------------------------------

UINT CSizeObj::GetStrokeType() { return kStrokeSize; }

int CSizeObj::SnapFilter() { return bAbleSnap; }

void CSizeObj::Set2ndProperty(UINT index, int value)
{
    if (m_pText != nullptr)
        m_pText->CStroke::SetProperty(index, value);
    if (m_pMarkS != nullptr)
        m_pMarkS->CStroke::SetProperty(index, value);
    if (m_pMarkE != nullptr)
        m_pMarkE->CStroke::SetProperty(index, value);
}

int CSizeObj::Get2ndProperty(UINT index)
{
    return m_pText != nullptr ? m_pText->GetProperty(index) : -1;
}

CString CSizeObj::GetFontName()
{
    return m_pText != nullptr ? m_pText->GetFontName() : CString();
}

void CSizeObj::SetFontName(CString name)
{
    if (m_pText != nullptr)
        m_pText->SetFontName(name);
}

void CSizeObj::SetProperty(UINT index, int value)
{
    CStroke::SetProperty(index, value);
    if (index != kPropLineType)
        Set2ndProperty(index, value);
}

int CSizeObj::GetStepArrowDirection()
{
    if (m_nDirectType == kDimMarksOnly || m_nDirectType == kDimLineInside)
        return 1;
    if (m_nDirectType == kDimOuterPieces || m_nDirectType == kDimLineThrough)
        return 2;
    return 0;
}

void CSizeObj::Set2ndLineType(CLTypeArray* types) { SetPartsLineTypeFromTable(this, types); }

namespace {

// The profile string of the line type the table gives for index (outside the table, the active layer's
// own line type), or the by-layer name for -1; false (setting kept) when there is no table or it gives
// no line type.
bool LineTypeProfile(CLTypeArray* types, int index, CString& out)
{
    if (index == -1) {
        out = kByLayerLineTypeName;
        return true;
    }
    if (types == nullptr)
        return false;
    CLineType2* lineType = types->GetLtype(index);
    if (lineType == nullptr)
        return false;
    out = lineType->MakeProfileString();
    return true;
}

} // namespace

void CSizeObj::UpdateSizeLTypeStr(CLTypeArray* types, int index)
{
    CString profile;
    if (LineTypeProfile(types, index, profile))
        defSizeLineStr = profile;
}

void CSizeObj::UpdateMarkLTypeStr(CLTypeArray* types, int index)
{
    CString profile;
    if (LineTypeProfile(types, index, profile))
        defMarkLineStr = profile;
}
