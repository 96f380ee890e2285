// The curve information page: the curve's Bezier form held through the
// curve editing's node data, so that a node the handle object calls tangent
// is never called a corner here.
#include "editing/curve_info_page.h"

#include <array>
#include <string>

#include "host/control/control_messages.h"
#include "host/curves2d/curve_area.h"
#include "host/vecmath/tolerance.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/resources.h"

namespace {

// The page reads one selected B-spline and shows its figures without writing to it. OnInitDialog
// attaches the curve, Load fills in the length, the closed state and the area, and the list gets a
// row for each node. Show copies the members to the fields. Choosing a row reaches ShowNode
// through OnCommand, which updates the node's members and calls Show again.
constexpr UINT kTemplate = 6059;
constexpr int kNodeList = 1285;
constexpr int kNodeX = 1290;
constexpr int kNodeY = 1298;
constexpr int kLength = 1344;
constexpr int kArea = 1432;
constexpr int kAreaLabel = 1317;
constexpr int kOrder = 1271;
constexpr int kContinuity = 1311;
constexpr int kOpenCurveText = 20255;
constexpr int kAreaUnitType = 13;
constexpr std::array kReadOnlyFields{kNodeX, kNodeY, kLength, kArea, kOrder, kContinuity, kOpenCurveText};
constexpr std::array kUnitFields{kNodeX, kNodeY, kLength, kArea};
constexpr int kOpenCurveString = 57645;
constexpr int kContinuityStrings[] = {57646, 57648, 57647};  // by kContinuity*: smooth, tangent, corner
constexpr double kAreaToleranceFactor = 0.0001;

std::string LoadedString(int id) {
  char text[256] = {};
  // A missing string leaves the zeroed buffer as it is and gives empty text; a longer one is cut
  // to 255 characters.
  LoadString(AfxGetResourceHandle(), static_cast<UINT>(id), text, static_cast<int>(sizeof text));
  return text;
}

}  // namespace

CSkCurveInfoPage::CSkCurveInfoPage() : CPropertyPage(kTemplate) {}

BOOL CSkCurveInfoPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  MakeFieldsReadOnly(*this, kReadOnlyFields);
  edits_ = AttachUnitEdits(*this, kUnitFields);
  if (const auto area = edits_.find(kArea); area != edits_.end()) area->second->SetUnitType(kAreaUnitType);
  ShowActiveSheetName(*this);
  IUnknown* curve = FirstSelectedAs(selection_, IZBSplineCurve2d::iid);
  if (curve == nullptr) return TRUE;
  const HRESULT attached = nodes_.Attach(curve);
  // The reference is given up whether or not Attach succeeded, hence before the test.
  curve->Release();
  if (FAILED(attached)) return TRUE;
  Load();
  if (const HWND list = GetDlgItem(kNodeList)) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // Rows are numbered by node, not by pole: with a piece step of 3 and 7 poles, poles 0, 3 and 6
    // become rows 0, 1 and 2. If the load failed, the list stays empty.
    for (int node = 0; nodes_.loaded() && node < nodes_.count(); node += nodes_.PieceStep()) {
      const std::string number = std::to_string(node / nodes_.PieceStep());
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number.c_str()));
    }
  }
  Show();
  return TRUE;
}

void CSkCurveInfoPage::Load() {
  // The node data allocates the Bezier form within its bounds and refuses a larger one.
  if (FAILED(nodes_.LoadFromElement())) return;
  // The closed setting is taken from the curve's own shape, and open_ below is derived from it.
  nodes_.SetClosed(nodes_.IsCurveClosed());
  nodes_.curve()->GetLength(&length_);
  open_ = nodes_.closed() == 0;
  const int shown = open_ ? SW_HIDE : SW_SHOW;
  for (const int id : {kArea, kAreaLabel}) {
    if (const HWND field = GetDlgItem(id)) ShowWindow(field, shown);
  }
  if (!open_) {
    // TypedCurve2d takes a pointer to a non-const curve, so the cast is needed to pass the Bezier
    // form.
    TypedCurve2d form{const_cast<BspCurve2d*>(&nodes_.bezier()), kCurveKindBspline};
    double area = 0.0;
    // A nonzero return is a failure and leaves area_ at its earlier value, 0 at first.
    if (ComputeEnclosedArea2d(1, &form, GetCurveTolerance() * kAreaToleranceFactor, &area) == 0) area_ = area;
  }
  continuityText_ = -2;
}

void CSkCurveInfoPage::ShowNode(int listIndex) {
  // LB_GETCURSEL gives -1 when no row is selected, and the fields then stay as they are.
  if (listIndex < 0 || !nodes_.loaded()) return;
  // This reverses the numbering of the list: row 2 with a piece step of 3 is pole 6.
  const int index = listIndex * nodes_.PieceStep();
  if (index >= nodes_.count()) return;
  const int continuity = nodes_.ContinuityAt(index, kContinuityThresholdDegrees);
  // The continuity value is used directly as an index, so the table has to keep the order of the
  // kContinuity* values: 1, tangent, picks 57648.
  continuityText_ = kContinuityStrings[continuity];
  nodeX_ = nodes_.pole(index).x;
  nodeY_ = nodes_.pole(index).y;
  Show();
}

void CSkCurveInfoPage::Show() {
  const auto value = [this](int id, double shown) {
    if (const auto edit = edits_.find(id); edit != edits_.end()) edit->second->SetValue(shown);
  };
  value(kNodeX, nodeX_);
  value(kNodeY, nodeY_);
  value(kLength, length_);
  // An open curve has no area to show; Load has hidden the field and its label.
  if (!open_) value(kArea, area_);
  if (const HWND field = GetDlgItem(kContinuity); field != nullptr) {
    SetWindowText(field, continuityText_ == -2 ? "   " : LoadedString(continuityText_).c_str());
  }
  if (const HWND field = GetDlgItem(kOpenCurveText); field != nullptr && open_) {
    SetWindowText(field, LoadedString(kOpenCurveString).c_str());
  }
  if (const HWND field = GetDlgItem(kOrder); field != nullptr && nodes_.loaded()) {
    SetWindowText(field, std::to_string(nodes_.bezier().order).c_str());
  }
}

BOOL CSkCurveInfoPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only a change of the list's selection is handled here; other commands and notifications go to
  // the base page.
  if (LOWORD(wParam) != kNodeList || HIWORD(wParam) != LBN_SELCHANGE) return CPropertyPage::OnCommand(wParam, lParam);
  ShowNode(static_cast<int>(SendMessage(GetDlgItem(kNodeList), LB_GETCURSEL, 0, 0)));
  return TRUE;
}
