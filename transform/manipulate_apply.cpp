// The transform base's apply: the sources (or the working copies) take the
// whole transform, the ties to elements left behind are deleted, driving
// dimensions let go for the transform and drive again after it, and
// horizontal and vertical relationships follow a turn or a mirror.
#include <cmath>
#include <numbers>

#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "framework/modify/res_message_wnd.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_owned_object.h"
#include "host/locate/document_index.h"
#include "host/relations/relations_api.h"
#include "host/relations/relations_of_elements.h"
#include "host/solve/iz_relationship2d.h"
#include "platform/trace.h"
#include "platform/win32/message_box.h"
#include "transform/manipulate_target.h"
#include "transform/relation_lists.h"

namespace {

// In radians, as the comparisons with pi show; about 0.006 degrees.
constexpr double kAngleTolerance = 0.0001;
constexpr int kHeldInPlaceMessage = 12216;
constexpr int kTransformCaption = 12217;

// Does not wrap around a full turn, so callers name each equivalent angle themselves, such as pi
// and 2 pi.
bool Near(double angle, double target) { return std::abs(angle - target) < kAngleTolerance; }

// Its element and key point operands, counted.
HRESULT OperandsOf(IUnknown* relation, RelationOperand* operands, ULONG capacity, ULONG* count) {
  *count = 0;
  const auto builder = host::QueryPtr<IZRelationshipBuilder>(relation);
  if (!builder) return E_NOINTERFACE;
  host::ComPtr<IZEnumOperands> walk;
  HRESULT result = builder->GetOperands(walk.Out());
  if (FAILED(result)) return result;
  // Other success codes are folded into S_OK, so callers learn from count, not from the result,
  // how many operands came. Each element returned is to be given back through ReleaseOperands.
  result = walk->Next(capacity, operands, count);
  return FAILED(result) ? result : S_OK;
}

void ReleaseOperands(RelationOperand* operands, ULONG count) {
  for (ULONG i = 0; i < count; ++i) {
    if (operands[i].element != nullptr) operands[i].element->Release();
  }
}

}  // namespace

// Runs in a fixed order: build the matrix, choose between sources and copies, refuse if something
// is held in place, loosen or delete relationships, transform, recompute, restore relationships,
// recompute again. The lists that DriveDuringTransform and ConvertRelation fill before the
// transform are what RestoreRelations works from after it.
HRESULT ManipulateTarget::ApplyTransform() {
  helper_.EraseIndicators();
  // Cleared before the build so that an angle left from an earlier apply cannot decide the flags
  // below; an angle still 0 afterwards counts as keeping horizontal and vertical.
  transformAngle_ = 0.0;
  Matrix2d final{};
  HRESULT result = BuildTransform(&final);
  if (FAILED(result)) return result;
  const double pi = std::numbers::pi;
  // A turn of pi/2 (1.5708) or 3 pi/2 (4.7124) sets the swap flag, a turn of 0, pi or 2 pi the
  // keep flag. Pi/4 sets neither, and then horizontal and vertical can neither stay nor be
  // exchanged.
  swapHorizontalVertical_ = Near(transformAngle_, pi / 2) || Near(transformAngle_, 3 * pi / 2) ? 1 : 0;
  keepHorizontalVertical_ =
      transformAngle_ < kAngleTolerance || Near(transformAngle_, pi) || Near(transformAngle_, 2 * pi) ? 1 : 0;
  copyMode_ = ReadCopyToggle();
  if (!copyMode_) {
    // The sources take the whole transform; the working copies go.
    const Matrix2d whole = keptInverse_;
    // The inverse was copied out first, so neither undoing the preview nor dropping the copies can
    // disturb it. Inverting that copy gives the whole transform from the sources' original place,
    // replacing the matrix built above.
    UndoPreview();
    DropCopies();
    if (InvertMatrix2d(whole, &final) != 0) return E_FAIL;
  }

  RelationLists lists;
  result = lists.Read(selectSet_);
  if (FAILED(result)) return result;
  // This check comes before any relationship is touched, so a refusal leaves them all as they
  // were. Without copy mode the working copies are already gone, hence the new BeginManipulation;
  // in copy mode they still exist.
  if (const HRESULT refused = RefuseHeldElements(lists.kinds, lists.insideCount); refused != S_OK) {
    if (!copyMode_) BeginManipulation();
    previewApplied_ = 0;
    return refused;
  }
  // Emptied once here because both the loop below and SortRelationsByKind add to it.
  drivenDimensions_.SetSize(0);
  for (LONG i = 0; SUCCEEDED(result) && i < lists.outsideCount; ++i) {
    // A dimension to an element outside the selection survives by being driven for a while; other
    // ties to the outside would hold the selection back and are deleted.
    if (host::QueryPtr<IZDimension>(lists.outside[i])) {
      result = DriveDuringTransform(lists.outside[i]);
    } else {
      result = DeleteRelation(lists.outside[i]);
    }
  }
  // Has to precede the transform: relationships that the turn would contradict must be gone or
  // loosened before the first Recompute.
  if (SUCCEEDED(result)) result = SortRelationsByKind(lists.inside, lists.kinds, lists.insideCount);
  if (SUCCEEDED(result) && copyMode_) result = CreateSymmetricRelations();
  if (SUCCEEDED(result)) result = TransformSelection(final);
  // Recomputed once with the loosened relationships, so that the geometry settles in its new
  // place, and again after RestoreRelations has put back the ones that drive it.
  if (SUCCEEDED(result)) result = Recompute();
  if (SUCCEEDED(result)) result = RestoreRelations();
  if (SUCCEEDED(result)) result = Recompute();
  if (FAILED(result)) return result;

  if (copyMode_) {
    // The transformed copies become the sources of the next apply.
    previewApplied_ = 0;
    return BeginManipulation();
  }
  // A command started on an existing selection ends after one apply; otherwise the selection is
  // emptied and the command returns to its selection step.
  if (startedWithSelection_) {
    finished_ = 1;
    return commandManager_ != nullptr ? commandManager_->StopCommand() : S_OK;
  }
  result = EmptySelection();
  step_ = haveSelection_ = pointInputEnabled_ = 0;
  return result;
}

// A fix holds its element where it is, which no transform can keep: the
// user hears of it and nothing moves.
HRESULT ManipulateTarget::RefuseHeldElements(const LONG* kinds, LONG count) {
  // Stops at the first fix found, so the user gets one message however many elements are held.
  // S_OK means that nothing stands in the way.
  for (LONG i = 0; i < count; ++i) {
    if (kinds[i] != kRelationsListFix) continue;
    platform::Trace("relations", "a fix relationship holds a selected element in place");
    MessageBeep(0xFFFFFFFF);
    HINSTANCE resources = nullptr;
    GetResourceInstance(&resources);
    SkResMessageWnd().ShowMessage(resources, kHeldInPlaceMessage, kTransformCaption, MB_OK);
    return RELATIONS_E_CANNOT_ADD;
  }
  return S_OK;
}

// Anything that is not a dimension passes untouched with S_OK, so callers need not sort
// relationships first.
HRESULT ManipulateTarget::DriveDuringTransform(IUnknown* relation) {
  const auto dimension = host::QueryPtr<IZDimension>(relation);
  if (!dimension) return S_OK;
  BOOL driving = TRUE;
  HRESULT result = dimension->GetDriving(&driving);
  // A dimension that was already driven is left out of the list; otherwise RestoreRelations would
  // make it drive although it did not before. This also keeps a dimension met twice from being
  // listed twice.
  if (FAILED(result) || !driving) return result;
  result = dimension->SetDriving(FALSE);
  if (SUCCEEDED(result)) AppendHeld(drivenDimensions_, relation);
  return result;
}

// Entry i of kinds describes entry i of relations. Just rotate, mirror and scale act here; under
// another command the relationships stay as they are.
HRESULT ManipulateTarget::SortRelationsByKind(IUnknown* const* relations, const LONG* kinds, LONG count) {
  wasHorizontal_.SetSize(0);
  wasVertical_.SetSize(0);
  HRESULT result = S_OK;
  for (LONG i = 0; SUCCEEDED(result) && i < count; ++i) {
    const LONG kind = kinds[i];
    if (commandKind_ == kRotateKind || commandKind_ == kMirrorKind) {
      if (kind == kRelationsListHorizontal || kind == kRelationsListVertical) {
        // Converted for a quarter turn and for an odd angle alike: the relationship is deleted and
        // its line remembered, and RestoreRelations decides what replaces it.
        if (!keepHorizontalVertical_) result = ConvertRelation(relations[i], kind);
      } else if (kind == kRelationsListAngle || kind == kRelationsListSweep || kind == kRelationsListDistance ||
                 kind == kRelationsListAngleBetween) {
        result = DriveDuringTransform(relations[i]);
      } else if (kind == kRelationsListLevelKeyPoints || kind == kRelationsListPlumbKeyPoints) {
        // A pair has a counterpart just at a quarter turn. At pi/4 neither flag is set and the
        // pair is deleted with no replacement; at pi it stays.
        if (swapHorizontalVertical_) {
          result = ConvertRelation(relations[i], kind);
        } else if (!keepHorizontalVertical_) {
          result = DeleteRelation(relations[i]);
        }
      }
    } else if (commandKind_ == kScaleKind) {
      // Scaling leaves horizontal and vertical relationships alone, and angle and sweep dimensions
      // keep driving, since neither group is listed here.
      if (kind == kRelationsListLength || kind == kRelationsListRadius || kind == kRelationsListDistance ||
          kind == kRelationsListAngleBetween) {
        result = DriveDuringTransform(relations[i]);
      }
    }
  }
  return FAILED(result) ? result : S_OK;
}

// Lines and key point pairs go different ways. A horizontal or vertical line is put on a list and
// gets its new relationship after the transform; a pair gets its counterpart right here, before
// it. Pairs arrive here with the swap flag set, as SortRelationsByKind checks it.
HRESULT ManipulateTarget::ConvertRelation(IUnknown* relation, LONG kind) {
  RelationOperand operands[2] = {};
  ULONG count = 0;
  // The operands are read before the deletion, and their references keep the elements usable once
  // the relationship is gone.
  HRESULT result = OperandsOf(relation, operands, 2, &count);
  if (FAILED(result) || count == 0) {
    ReleaseOperands(operands, count);
    return FAILED(result) ? result : E_FAIL;
  }
  result = DeleteRelation(relation);
  if (SUCCEEDED(result)) {
    if (kind == kRelationsListHorizontal) {
      AppendHeld(wasHorizontal_, operands[0].element);
    } else if (kind == kRelationsListVertical) {
      AppendHeld(wasVertical_, operands[0].element);
    } else if (count == 2) {
      host::ComPtr<IUnknown> group;
      result = GetDocumentGroup(document_, group.Out());
      // A level pair turned a quarter is a plumb pair, and back. One that
      // cannot be made again stays deleted.
      if (SUCCEEDED(result) && kind == kRelationsListLevelKeyPoints) {
        CreateVerticalKeyPointsRelation(operands[0].element, operands[0].keyPoint, operands[1].element,
                                        operands[1].keyPoint, group.Get(), nullptr);
      } else if (SUCCEEDED(result)) {
        CreateHorizontalKeyPointsRelation(operands[0].element, operands[0].keyPoint, operands[1].element,
                                          operands[1].keyPoint, group.Get(), nullptr);
      }
    }
  }
  // Reached whether or not the deletion or the group lookup succeeded, so the references from
  // OperandsOf are given back either way.
  ReleaseOperands(operands, count);
  return FAILED(result) ? result : S_OK;
}

// After the transform: a quarter turn makes the horizontal lines vertical and
// back; another turn keeps each group of them parallel to its first line.
HRESULT ManipulateTarget::RestoreRelations() {
  host::ComPtr<IUnknown> group;
  HRESULT result = S_OK;
  // The group is needed just for new line relationships. If it cannot be had, the dimensions below
  // still drive again and the lists are still emptied.
  if (wasHorizontal_.GetSize() > 0 || wasVertical_.GetSize() > 0) result = GetDocumentGroup(document_, group.Out());
  const auto restore = [&](const InterfaceArray<IUnknown>& lines, HRESULT (*swapped)(IUnknown*, IUnknown*, IUnknown**)) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
      if (swapHorizontalVertical_) {
        swapped(lines.GetAt(i), group.Get(), nullptr);
      } else if (i > 0) {
        // Three horizontal lines turned by pi/4 give two relationships, second to first and third
        // to first; a single line gets none. The answers are not looked at, so one that cannot be
        // made does not stop the others.
        CreateParallelRelation(lines.GetAt(0), lines.GetAt(i), group.Get(), nullptr);
      }
    }
  };
  if (SUCCEEDED(result)) {
    restore(wasHorizontal_, &CreateVerticalRelation);
    restore(wasVertical_, &CreateHorizontalRelation);
  }
  wasHorizontal_.SetSize(0);
  wasVertical_.SetSize(0);
  // Comes after the line relationships and holds just the dimensions that DriveDuringTransform
  // switched off, so each returns to the state it had.
  for (INT_PTR i = 0; i < drivenDimensions_.GetSize(); ++i) {
    if (const auto dimension = host::QueryPtr<IZDimension>(drivenDimensions_.GetAt(i))) dimension->SetDriving(TRUE);
  }
  drivenDimensions_.SetSize(0);
  return result;
}

// The kept copies join the document's group; mirrored about a line, each is
// tied to its source by a symmetric relationship, until one cannot hold.
HRESULT ManipulateTarget::CreateSymmetricRelations() {
  host::ComPtr<IUnknown> group;
  HRESULT result = GetDocumentGroup(document_, group.Out());
  if (FAILED(result)) return result;
  bool relating = static_cast<bool>(symmetryAxis_);
  // Copies are matched to sources by position: the third element enumerated is related to the
  // third source, so both must be in the same order.
  INT_PTR index = 0;
  host::ComPtr<IUnknown> enumerator;
  result = selectSet_->Enumerate(enumerator.Out());
  if (FAILED(result)) return result;
  const auto walk = host::QueryPtr<IEnumUnknown>(enumerator.Get());
  IUnknown* next = nullptr;
  while (walk && walk->Next(1, &next, nullptr) == S_OK) {
    const auto copy = host::ComPtr<IUnknown>::Adopt(next);
    // Done for each copy, even after relating has stopped: a copy without a symmetric relationship
    // still joins the document and stops being temporary graphics.
    if (auto owned = host::QueryPtr<IZOwnedObject>(copy.Get())) owned->SetOwner(group.Get());
    host::ShowAsTemporaryGraphics(copy.Get(), false);
    if (relating && index < sourceElements_.GetSize()) {
      host::ComPtr<IUnknown> symmetric;
      const HRESULT made = CreateSymmetricRelation(symmetryAxis_.Get(), sourceElements_.GetAt(index), copy.Get(),
                                                   group.Get(), symmetric.Out());
      // Starts as valid, so a relationship that cannot be asked counts as holding. Just the first
      // pair is asked; if it does not hold, it is removed and no further pair is tried.
      LONG valid = 1;
      if (SUCCEEDED(made) && index == 0) {
        if (auto relationship = host::QueryPtr<IZRelationship2d>(symmetric.Get())) relationship->IsStillValid(&valid);
        if (valid == 0) RemoveAssocObjectAndRecompute(symmetric.Get());
      }
      // Once false it stays false, because the block above is then skipped for the remaining
      // copies.
      relating = SUCCEEDED(made) && valid != 0;
    }
    ++index;
  }
  return S_OK;
}
