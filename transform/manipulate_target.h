// ManipulateTarget: what the move, rotate, scale and mirror commands share.
// The user selects by click, pick list or fence; working copies of the
// selection follow the transform being defined, each update moving them only
// by the change since the last; the apply transforms the sources (or keeps
// the copies) and keeps their relationships and dimensions in order.
#pragma once

#include <vector>

#include "framework/command/sk_msg_target.h"
#include "framework/display/display_2d.h"
#include "framework/display/display_elements.h"
#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/locate/sk_pick_selector.h"
#include "host/comkit/com_object.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_transformable.h"
#include "host/textkit/user_text.h"
#include "host/vecmath/transform2d.h"
#include "platform/mfc/interface_array.h"

// Appends the object with a reference of the array's own.
inline void AppendHeld(InterfaceArray<IUnknown>& array, IUnknown* object) {
  object->AddRef();
  array.Add(object);
}

class ManipulateTarget : public SkMsgTarget {
  DECLARE_DYNAMIC(ManipulateTarget)

 public:
  enum CommandKind { kMoveKind = 0, kRotateKind = 1, kMirrorKind = 2, kScaleKind = 3 };
  static constexpr int kCopyToggle = 1208;

  // What a command gives its base: its kind, its ribbon with the key-in
  // fields in focus order (and the field that takes the focus when the
  // command is activated, 0 for none), and the prompts of its steps.
  struct CommandLayout {
    CommandKind kind;
    UINT ribbonTemplate;
    std::vector<int> fields;
    std::vector<int> promptIds;
    int focusedField = 0;
  };

  explicit ManipulateTarget(CommandLayout layout);
  ~ManipulateTarget() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // Nonzero when the working copies follow the transform now; an answer of
  // 0 clears the copies' display first.
  virtual int IsPreviewReady() { return 0; }
  // The transform of the step as the subclass defines it, from the sources'
  // place; E_FAIL while it cannot be built.
  virtual HRESULT BuildStepTransform(Matrix2d*) { return E_FAIL; }
  virtual HRESULT NextStep() { return E_FAIL; }
  // The prompt of the step unless the command has finished; E_FAIL for a
  // step without one.
  virtual HRESULT ShowStepPrompt();
  virtual int WantsExtraDynamics() { return 0; }
  virtual HRESULT DrawExtraDynamics() { return S_OK; }
  virtual HRESULT Apply() { return ApplyTransform(); }
  // Every element of the select set, by the matrix; relationships and
  // dimensions are not transformed.
  virtual HRESULT TransformSelection(const Matrix2d& matrix);

  int step() const { return step_; }
  int haveSelection() const { return haveSelection_; }
  int copyMode() const { return copyMode_; }
  const InterfaceArray<IUnknown>& sourceElements() const { return sourceElements_; }

 protected:
  // The step's transform made incremental: it takes the copies from their
  // last preview straight to the new one, and keptInverse_ learns the way back.
  HRESULT BuildTransform(Matrix2d* increment);
  HRESULT UpdateDynamics();
  HRESULT ApplyTransform();
  // The point moved onto what the inference finds at the pointer.
  HRESULT SnapPoint(LONG x, LONG y, Point2d* point, int collector);
  void InitCopyToggle();
  // The identity of everything: the state of a newly made command.
  void Reset();
  // The subclass's first state, once its ribbon and prompts are there.
  virtual void InitializeSteps() {}
  // The subclass's part of an activation that succeeded, before the prompt.
  virtual void StepsActivated() {}
  // Where each subclass's reset starts: step 1 with a selection, else 0,
  // with no preview and the inference cleared.
  void ResetToSelection();
  // A pointer move at a new place goes through the base's handler; a repeat
  // of the last place is ignored (false).
  bool TakePointerMove(UINT flags, POINT point);
  // After a data point: the next step unless the apply it completed was
  // refused, then the step's prompt.
  void NextStepUnlessRefused();
  // Undoes the preview, then the subclass's own reset follows.
  HRESULT Abandon();
  // The construction line element takes the line, made on the first call:
  // the inference's dynamic element, bound to collector 0 at its start.
  HRESULT ShowConstructionLine(const Line2d& line);
  void ReleaseConstructionLine();
  // The centre of the sources' ranges.
  Point2d SourcesRangeCenter() const;
  // The world point of a view pixel.
  Point2d WorldPoint(POINT pixel) const;
  // The world length of the view window's width and height together: a
  // construction line that long crosses the whole view.
  double ViewSpanLength() const;
  // The inference forgets its candidates, and both collectors theirs.
  void ClearInference();
  // The subclass's own reset, after a right click has abandoned the step.
  virtual void RestartSteps() {}

  // The base's window messages, which the subclasses' handlers call first.
  void OnRButtonUp(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnTimer(UINT_PTR id);
  LRESULT OnListHighlight(WPARAM item, LPARAM);
  LRESULT OnListChosen(WPARAM item, LPARAM);
  DECLARE_MESSAGE_MAP()

  int step_ = 0;
  Matrix2d keptInverse_ = CreateIdentityMatrix2d();
  int pointInputEnabled_ = 0;
  int haveSelection_ = 0;
  int extraDynamics_ = 0;
  int previewApplied_ = 0;
  int copyMode_ = 0;
  int startedWithSelection_ = 0;
  int applyPending_ = 0;
  int finished_ = 0;
  int dragging_ = 0;
  int fenceShown_ = 0;
  int pointerMoved_ = 0;
  int swapHorizontalVertical_ = 0;
  int keepHorizontalVertical_ = 0;
  double transformAngle_ = 0.0;  // radians: set by the subclass's step transform
  CommandKind commandKind_ = kMoveKind;
  host::ComPtr<IUnknown> symmetryAxis_;   // mirror: the line mirrored about
  host::ComPtr<IUnknown> temporaryLine_;  // rotate, mirror: their construction line
  IZLine2d* constructionLine_ = nullptr;  // held while temporaryLine_ stands
  SkSMHelper helper_;
  SkConstraintCollector collectors_[2];
  ZDisplayGType2d dynamicsDisplay_;
  ZDisplayElement copiesDisplay_;
  ZDisplay2d fenceDisplay_;
  ZHiliteElement dropDisplay_;
  ZSelectedElement sourceDisplay_;
  POINT lastPointer_{-500, -500};
  int toleranceZone_ = 3;
  COLORREF handleColor_ = 0;

 private:
  // The layout's command ribbon with the copy toggle released; E_FAIL when
  // it cannot be made.
  HRESULT OpenCommandRibbon(IUnknown* document);
  HRESULT LoadCursors();
  HRESULT BeginManipulation();
  HRESULT PreviewStep();
  HRESULT TransformElements(const std::vector<host::ComPtr<IUnknown>>& elements, const Matrix2d& matrix);
  HRESULT MoveWorkingCopies(const Matrix2d& increment);
  HRESULT UndoPreview();
  HRESULT DropCopies();
  HRESULT RelateCopiesAsSources(const std::vector<host::ComPtr<IUnknown>>& copies);
  HRESULT DeleteRelationsAmongCopies();
  HRESULT ToggleSelection();
  HRESULT ToggleElement(IUnknown* element);
  HRESULT FenceSelect(std::vector<host::ComPtr<IUnknown>>* elements);
  void ShowFence(POINT corner);
  void HideFence();
  void SetPauseTimer();
  void KillPauseTimer();
  void SetStepCursor();
  HRESULT SourcesBack();
  HRESULT EmptySelection();
  HWND CopyToggle() const;
  int ReadCopyToggle() const;
  HRESULT SortRelationsByKind(IUnknown* const* relations, const LONG* kinds, LONG count);
  HRESULT DriveDuringTransform(IUnknown* relation);
  HRESULT ConvertRelation(IUnknown* relation, LONG kind);
  HRESULT RestoreRelations();
  HRESULT CreateSymmetricRelations();
  // A relationship of the selection that no transform can keep (a fix):
  // reported, and the apply does nothing.
  HRESULT RefuseHeldElements(const LONG* kinds, LONG count);

  CommandLayout layout_;
  std::vector<GUserText> prompts_;
  InterfaceArray<IUnknown> wasHorizontal_;
  InterfaceArray<IUnknown> wasVertical_;
  InterfaceArray<IUnknown> drivenDimensions_;
  InterfaceArray<IUnknown> sourceElements_;  // the selected elements while working copies stand in
  std::vector<host::ComPtr<IUnknown>> workingCopies_;  // the selection while they stand in
  std::vector<host::ComPtr<IZTransformable>> copyTransforms_;  // those of them that transform
  SkPickSelector picker_;
  POINT fenceStart_{};
  POINT fenceCorner_{};
  HCURSOR selectCursor_ = nullptr;
  HCURSOR pointCursor_ = nullptr;
  HCURSOR candidatesCursor_ = nullptr;
  int candidatesCursorId_ = 0;
  int pickListShown_ = 0;
  host::ComPtr<IUnknown> pickedElement_;
};
