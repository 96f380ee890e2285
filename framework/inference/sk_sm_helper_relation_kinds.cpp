// Which relationship classes the engine infers, and in which order: each
// class of the kind table by its stored entry, or by its default while none
// is stored, so that writing one entry leaves the other kinds as they were.
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/inference/sk_sm_helper.h"
#include "framework/preferences/relation_prefs.h"

namespace {

struct InferredClass {
  LONG order;
  CLSID classId;
};

// Each position takes the first strictly smaller order found after it, by
// exchange: classes of equal order need not keep the order of the table.
void SortByOrder(std::vector<InferredClass>& classes) {
  for (std::size_t position = 0; position < classes.size(); ++position) {
    for (std::size_t later = position + 1; later < classes.size(); ++later) {
      if (classes[later].order < classes[position].order) std::swap(classes[later], classes[position]);
    }
  }
}

// The key-point kinds share one class, inferred while any of their
// "EndPoint", "MidPoint", "Center" entries is on.
constexpr RelationKind kFirstKeyPointKind = 1;
constexpr RelationKind kLastKeyPointKind = 3;

LONG KeyPointClassInferred(SkRelationPrefs& relations) {
  for (RelationKind kind = kFirstKeyPointKind; kind <= kLastKeyPointKind; ++kind) {
    LONG infer = 0;
    if (SUCCEEDED(relations.GetInferFlag(kind, &infer)) && infer != 0) return 1;
  }
  return 0;
}

std::vector<InferredClass> InferredClasses(SkRelationPrefs& relations) {
  std::vector<InferredClass> classes;
  // Kinds that share a class share its entry: the first kind of each class speaks for it.
  std::vector<CLSID> seen;
  for (RelationKind kind = 0; kind < kRelationKindCount; ++kind) {
    const CLSID& classId = RelationKindOf(kind)->classId;
    if (std::find(seen.begin(), seen.end(), classId) != seen.end()) continue;
    seen.push_back(classId);
    LONG infer = 0;
    LONG order = 0;
    if (kind == kFirstKeyPointKind) {
      infer = KeyPointClassInferred(relations);
    } else if (FAILED(relations.GetInferFlag(kind, &infer))) {
      infer = 0;
    }
    if (infer == 0) continue;
    if (FAILED(relations.GetInferOrder(kind, &order))) order = 0;
    classes.push_back({order, classId});
  }
  SortByOrder(classes);
  return classes;
}

}  // namespace

void SkSMHelper::LoadRelationKinds() {
  IZInferenceEngine* inference = engine();
  if (inference == nullptr) return;
  SkRelationPrefs relations;
  for (const InferredClass& each : InferredClasses(relations)) inference->EnableRelationClass(each.classId);
}
