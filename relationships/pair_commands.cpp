// The perpendicular, parallel, equal and arc-pair commands: their filters,
// prompts and host operations.
#include "relationships/pair_commands.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/relations_api.h"

// Supplies the four whole-element pair commands as data on top of PairRelationCommand. Each
// constructor gives the base a first prompt id and a host creation function, and the overrides
// give it the interface lists it filters picks with and the id of the second prompt. Only the
// equal command lets its first pick shape the second step: TakeFirst stores a row number of
// kEqualKinds, which SecondFilter and SecondPromptId then read. TakeFirst therefore has to succeed
// before those two are asked, an order that ProcessPick in the base keeps.
IMPLEMENT_DYNCREATE(SkPrpCmd, PairRelationCommand)
IMPLEMENT_DYNCREATE(SkPrlCmd, PairRelationCommand)
IMPLEMENT_DYNCREATE(SkConCmd, PairRelationCommand)
IMPLEMENT_DYNCREATE(SkEquCmd, PairRelationCommand)

namespace {

const CatalogueFactory g_perpendicularFactory{catalogue::CLSID_SkPrpCmd, RUNTIME_CLASS(SkPrpCmd)};
const CatalogueFactory g_parallelFactory{catalogue::CLSID_SkPrlCmd, RUNTIME_CLASS(SkPrlCmd)};
const CatalogueFactory g_arcPairFactory{catalogue::CLSID_SkConCmd, RUNTIME_CLASS(SkConCmd)};
const CatalogueFactory g_equalFactory{catalogue::CLSID_SkEquCmd, RUNTIME_CLASS(SkEquCmd)};

// These arrays need static storage, because an InterfaceList is a span that points at them and
// copies nothing.
constexpr const IID* kLines[] = {&IZLineGeometry2d::iid};
constexpr const IID* kLinesAndCurves[] = {&IZLineGeometry2d::iid, &IZArcGeometry2d::iid, &IZCircleGeometry2d::iid};
// Circles answer neither the arc nor the ellipse interface: they are named.
constexpr const IID* kConics[] = {&IZEllipseGeometry2d::iid, &IZArcGeometry2d::iid, &IZCircleGeometry2d::iid};
// Keep this in step with the test column of kEqualKinds: a kind offered here without a row there
// would be turned down by TakeFirst.
constexpr const IID* kEqualFirst[] = {&IZLineGeometry2d::iid, &IZArcGeometry2d::iid, &IZCircleGeometry2d::iid,
                                      &IZEllipseGeometry2d::iid};
constexpr const IID* kArcsAndCircles[] = {&IZArcGeometry2d::iid, &IZCircleGeometry2d::iid};
constexpr const IID* kEllipses[] = {&IZEllipseGeometry2d::iid};

// The equal command's kinds of first pick, in the order they are tested.
struct EqualKind {
  const IID* test;
  InterfaceList second;
  int secondPromptId;
};
// The first row whose test interface the element answers wins. An arc, for example, stops at row
// 1, so the second pick may be an arc or a circle and the prompt is 12025.
const EqualKind kEqualKinds[] = {
    {&IZLineGeometry2d::iid, kLines, 12002},
    {&IZArcGeometry2d::iid, kArcsAndCircles, 12025},
    {&IZCircleGeometry2d::iid, kArcsAndCircles, 12025},
    {&IZEllipseGeometry2d::iid, kEllipses, 12027},
};

}  // namespace

SkPrpCmd::SkPrpCmd() : PairRelationCommand(57649, &CreatePerpendicularRelation) {}
InterfaceList SkPrpCmd::FirstFilter() const { return kLines; }
// Curves are offered only as the second pick, so the line reaches the host operation as its first
// argument.
InterfaceList SkPrpCmd::SecondFilter() const { return kLinesAndCurves; }
int SkPrpCmd::SecondPromptId() const { return 57650; }

SkPrlCmd::SkPrlCmd() : PairRelationCommand(12001, &CreateParallelRelation) {}
InterfaceList SkPrlCmd::FirstFilter() const { return kLines; }
InterfaceList SkPrlCmd::SecondFilter() const { return kLines; }
int SkPrlCmd::SecondPromptId() const { return 12002; }

SkConCmd::SkConCmd() : PairRelationCommand(12024, &CreateArcPairRelation) {}
InterfaceList SkConCmd::FirstFilter() const { return kConics; }
InterfaceList SkConCmd::SecondFilter() const { return kConics; }
int SkConCmd::SecondPromptId() const { return 12025; }

SkEquCmd::SkEquCmd() : PairRelationCommand(12007, &CreateEqualRelation) {}
InterfaceList SkEquCmd::FirstFilter() const { return kEqualFirst; }
// The index stays in range because firstKind_ starts at 0 and is only ever set to a row number by
// TakeFirst.
InterfaceList SkEquCmd::SecondFilter() const { return kEqualKinds[firstKind_].second; }
int SkEquCmd::SecondPromptId() const { return kEqualKinds[firstKind_].secondPromptId; }

bool SkEquCmd::TakeFirst(IUnknown* element) {
  for (int kind = 0; kind < static_cast<int>(std::size(kEqualKinds)); ++kind) {
    if (AnswersInterface(element, *kEqualKinds[kind].test)) {
      firstKind_ = kind;
      return true;
    }
  }
  // On a refusal firstKind_ keeps its value and the base stays at the first step, with the first
  // filter still in force.
  return false;
}
