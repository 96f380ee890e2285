// The node changes themselves, made by the curve element: an insertion at
// the click, a deletion of the nearest node unless the curve would be left
// with a single piece.
#include "editing/node_commands.h"

#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "framework/modify/res_message_wnd.h"
#include "platform/win32/messages.h"

IMPLEMENT_DYNCREATE(SkInsertNodeOnCurveCmd, SkCurveSupport)
IMPLEMENT_DYNCREATE(SkDeleteNodeOnCurveCmd, SkCurveSupport)

namespace {

const CatalogueFactory g_insertFactory{catalogue::CLSID_SkInsertNodeOnCurveCmd, RUNTIME_CLASS(SkInsertNodeOnCurveCmd)};
const CatalogueFactory g_deleteFactory{catalogue::CLSID_SkDeleteNodeOnCurveCmd, RUNTIME_CLASS(SkDeleteNodeOnCurveCmd)};

constexpr int kInsertPrompt = 12389;
constexpr int kDeletePrompt = 12390;
constexpr int kTooFewNodes = 12391;
constexpr int kDeleteCaption = 12213;
// A curve of this many nodes or fewer keeps them all.
constexpr int kFewestNodesToDeleteFrom = 3;
// A node inserted once: the element keeps the shape, the Bezier form makes it a node.
constexpr LONG kInsertOnce = 1;

}  // namespace

SkInsertNodeOnCurveCmd::SkInsertNodeOnCurveCmd() : SkCurveSupport(kInsertPrompt) {}

HRESULT SkInsertNodeOnCurveCmd::EditAt(Point2d world) {
  IZBSplineCurve2d* curve = nodes_.curve();
  HRESULT result = NotifyAssocInterfaceChanged(nodes_.element(), &IZBSplineCurve2d::iid);
  if (SUCCEEDED(result)) result = curve->InsertBspCurveNode(kInsertOnce, world.x, world.y);
  if (result != S_OK) return result;
  LONG k = 0;
  result = nodes_.NodeOfPoint(world, &k);
  if (SUCCEEDED(result)) result = ReloadSelecting(nodes_.NodeIndexOfNumber(k));
  return result;
}

SkDeleteNodeOnCurveCmd::SkDeleteNodeOnCurveCmd() : SkCurveSupport(kDeletePrompt) {}

HRESULT SkDeleteNodeOnCurveCmd::EditAt(Point2d world) {
  LONG k = 0;
  HRESULT result = nodes_.NodeOfPoint(world, &k);
  if (FAILED(result)) return result;
  const int nodeCount = (nodes_.count() - 1) / nodes_.PieceStep() + 1;
  if (nodeCount <= kFewestNodesToDeleteFrom) {
    HINSTANCE resources = nullptr;
    GetResourceInstance(&resources);
    SkResMessageWnd().ShowMessage(resources, kTooFewNodes, kDeleteCaption, MB_ICONEXCLAMATION);
    return S_FALSE;
  }
  // The node at the deleted one's place is selected after.
  const int index = nodes_.NodeIndexOfNumber(k);
  result = NotifyAssocInterfaceChanged(nodes_.element(), &IZBSplineCurve2d::iid);
  if (SUCCEEDED(result)) result = nodes_.curve()->DeleteBspCurveNode(k);
  if (SUCCEEDED(result)) result = ReloadSelecting(index);
  return result;
}
