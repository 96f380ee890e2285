// The relationships page: each box shows and sets the infer flag of its
// kinds; the key-point class is inferred while any key-point box is checked.
#include "relationships/relationship_options_page.h"

#include "framework/preferences/relation_prefs.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/system_colors.h"

namespace {

// Moves the infer flags of the relationship kinds between the preferences and nine check boxes,
// and paints a picture into a frame for each. One table, kBoxes, drives loading, data exchange and
// saving, and checked_ is parallel to it, so a row's position matters. OnInitDialog fills checked_
// from the preferences, DoDataExchange carries it to and from the boxes, and OnOK writes it back.
constexpr UINT kTemplateId = 6069;

// A box can set more kinds than it shows: box 1412 reads kind 9 but writes 9 and 10, so saving
// gives both the same flag.
struct RelationBox {
  int id;
  RelationKind shown;       // the kind whose flag the box shows
  RelationKind written[2];  // the kinds it sets; -1: none
};
// clang-format off
constexpr RelationBox kBoxes[CKstvRelationships::kBoxCount] = {
  // box   shown  written
  {1341,   0,     {0, -1}},
  {1359,   1,     {1, -1}},
  {1371,   2,     {2, -1}},
  {1385,   3,     {3, -1}},
  {1408,   4,     {4, -1}},
  {1412,   9,     {9, 10}},
  {1420,   11,    {11, -1}},
  {1415,   12,    {12, -1}},
  {1421,   14,    {14, -1}},
};
// clang-format on
constexpr int kKeyPointBoxes[] = {1, 2, 3};  // indexes of the end, mid and centre boxes
constexpr RelationKind kKeyPointKind = 1;

// Pairs a frame control with the bitmap resource painted at its top left corner.
struct FramePicture {
  int frame;
  int bitmap;
};
constexpr FramePicture kPictures[] = {{1281, 134}, {1289, 128}, {1296, 137}, {1308, 125}, {1315, 139},
                                      {1324, 131}, {1333, 140}, {1364, 142}, {1352, 145}};

// The key-point class's own entry, made from kind 1's settings when missing.
void WriteKeyPointClass(SkRelationPrefs& relations, LONG inferred) {
  SkSmartConstrsPrefs smartConstrs;
  CLSID classId{};
  relations.GetRelationClassId(kKeyPointKind, &classId);
  // Setting the flag fails when the class has no entry to change; a complete entry is then written
  // below. Order and remember flag stay 0 if they cannot be read.
  if (SUCCEEDED(smartConstrs.SetInferFlag(classId, inferred))) return;
  LONG order = 0;
  LONG remember = 0;
  relations.GetInferOrder(kKeyPointKind, &order);
  relations.GetRememberFlag(kKeyPointKind, &remember);
  smartConstrs.WriteEntry(classId, RelationKindSetting(order, inferred, remember, ClassIdText(classId)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CKstvRelationships, CPropertyPage)
  MapMessage<&CKstvRelationships::OnPaint>(WM_PAINT),
END_MESSAGE_MAP()

CKstvRelationships::CKstvRelationships() : CPropertyPage(kTemplateId) {}

void CKstvRelationships::DoDataExchange(CDataExchange* exchange) {
  for (int index = 0; index < kBoxCount; ++index) DDX_Check(exchange, kBoxes[index].id, checked_[index]);
}

// checked_ must be filled before the base call, whose data exchange puts the values into the
// boxes.
BOOL CKstvRelationships::OnInitDialog() {
  SkRelationPrefs relations;
  for (int index = 0; index < kBoxCount; ++index) {
    LONG infer = 0;
    relations.GetInferFlag(kBoxes[index].shown, &infer);
    checked_[index] = infer != 0 ? 1 : 0;
  }
  return CPropertyPage::OnInitDialog();
}

void CKstvRelationships::OnOK() {
  SkRelationPrefs relations;
  // Rows 0 to 3 are saved in the first loop, before the class entry. kKeyPointBoxes indexes into
  // this same range, so a row inserted here shifts both.
  constexpr int kFirstAfterKeyPoints = 4;
  for (int index = 0; index < kFirstAfterKeyPoints; ++index) relations.SetInferFlag(kBoxes[index].shown, checked_[index]);
  LONG keyPoints = 0;
  // An OR over the end, mid and centre boxes: with 0, 1, 0 the result is 1, and it is 0 only when
  // all three are clear.
  for (int index : kKeyPointBoxes) keyPoints = keyPoints != 0 || checked_[index] != 0 ? 1 : 0;
  WriteKeyPointClass(relations, keyPoints);
  for (int index = kFirstAfterKeyPoints; index < kBoxCount; ++index) {
    for (RelationKind kind : kBoxes[index].written) {
      // Skips the -1 that fills the second place of a row with a single kind.
      if (kind >= 0) relations.SetInferFlag(kind, checked_[index]);
    }
  }
}

// Draws through GetDC, not BeginPaint, so the update region stays set until ValidateRect at the
// end; without that call Windows would keep sending WM_PAINT.
LRESULT CKstvRelationships::OnPaint(WPARAM, LPARAM) {
  const HDC dc = GetDC(m_hWnd);
  const HINSTANCE instance = AfxGetResourceHandle();
  for (const FramePicture& picture : kPictures) {
    const HWND frame = GetDlgItem(picture.frame);
    const HBITMAP bitmap = LoadBitmap(instance, MAKEINTRESOURCE(static_cast<WORD>(picture.bitmap)));
    if (frame == nullptr || bitmap == nullptr) {
      // The bitmap may have loaded although its frame is missing, so it is freed before moving on
      // to the next picture.
      if (bitmap != nullptr) DeleteObject(bitmap);
      continue;
    }
    RECT place;
    GetWindowRect(frame, &place);
    // A RECT is two POINTs in a row, so left and top convert as one point, and right and bottom as
    // the next.
    ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&place.left));
    ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&place.right));
    BITMAP size;
    GetObject(bitmap, sizeof size, &size);
    // In a copy from a monochrome bitmap, GDI draws 0 bits in the text colour and 1 bits in the
    // background colour. The background is read from the middle of the frame: for a frame from
    // (10, 40) to (30, 60) that is pixel (20, 50).
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF oldBack =
        SetBkColor(dc, GetPixel(dc, (place.left + place.right) / 2, (place.top + place.bottom) / 2));
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(dc, place.left, place.top, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    // The bitmap has to be out of the memory context before DeleteObject, which fails on a bitmap
    // that is still selected.
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  }
  ReleaseDC(m_hWnd, dc);
  ValidateRect(m_hWnd, nullptr);
  return 0;
}
