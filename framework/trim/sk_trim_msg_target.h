// SkTrimMsgTarget: the base of the commands that work on one or two picked
// elements and compute a result from them (trim, extend to next, corner
// trim, fillet, chamfer). It reads the locate settings and sets the locate
// cursor on activation, keeps the free-hand stroke capture and a highlight
// list for the picks, and runs the step machine over hooks each command
// fills in: preview once the input allows one, solve from typed values when
// the picks alone have no solution, commit once the result may be kept.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "framework/display/display_elements.h"
#include "framework/preferences/relation_prefs.h"
#include "framework/strokes/recognized_curve.h"
#include "framework/strokes/stroke_capture.h"
#include "framework/trim/trim_pick.h"
#include "host/elements/iz_graphic_object.h"

class SkTrimMsgTarget : public SkMsgTarget {
  DECLARE_DYNCREATE(SkTrimMsgTarget)

 public:
  SkTrimMsgTarget() = default;
  explicit SkTrimMsgTarget(IUnknown* outer) : SkMsgTarget(outer) {}
  ~SkTrimMsgTarget() override;

  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;

  // The step hooks, in the order the commands know them. The subclasses'
  // constructors call InitDefaults and Restart.
  virtual void InitDefaults();
  // Forgets the step's state and the located elements. The preview pointer
  // is only cleared: ReleasePreview comes first wherever a preview exists.
  virtual HRESULT Restart();
  virtual HRESULT ProcessStep();
  // Nonzero when the picked input has a solution.
  virtual int CanSolve(int ready);
  // Nonzero when every element the command needs is picked.
  virtual int IsReady();
  // Creates the result in the document.
  virtual HRESULT Commit();
  // Goes on to the next input step without committing.
  virtual HRESULT ContinueStep();
  // Creates the preview element.
  virtual HRESULT Preview();
  // Cleans up what a commit or preview left: first on the right button and
  // at deactivation.
  virtual HRESULT AfterCommit();
  virtual HRESULT ReleasePreview();
  virtual void ClearLocated();
  // After a stroke over the elements: recognises it and keeps its one curve
  // in strokeCurve_ (handled 1), or ends the stroke (handled 0).
  virtual HRESULT ProcessStroke(UINT keyFlags, LONG x, LONG y, int wantedKinds, int mode, int options,
                                int* handled);
  // Computes the result from typed values when the picks alone have none.
  virtual HRESULT SolveFromValues();
  virtual void ShowStepPrompt();

  // Zeroes the pick's pointers, flags and words without releasing anything:
  // for a record not used before. Types, point and kind stay.
  static SkTrimPick* ClearPick(SkTrimPick* pick);
  // Frees the pick's curve copies and releases what it holds.
  static void ReleasePick(SkTrimPick* pick);
  // Keeps a copy of the curve (of type 'g', 's', 't' or 127; E_INVALIDARG
  // for any other, and the pick then holds no interfaces), the element and
  // kindTest with a reference each, and the point.
  static HRESULT SetPick(SkTrimPick* pick, const DisplayGeometry& curve, std::uint8_t elementKind, int type,
                         double x, double y, IUnknown* element, IUnknown* kindTest);

  // The first element answering iid within aperture pixels of the view
  // point (counted), or null when there is none.
  HRESULT LocateElementAtPoint(int x, int y, int aperture, const IID* iid, int acceptMode, IZGraphicObject** out);
  // Every element answering iid in the box of the two world corners, widened
  // by a pixel on each side: a new array of counted elements that the caller
  // releases and delete[]s. More than maximum elements (kNoMaximum: no
  // limit) give the first maximum with truncate, else E_FAIL and no array.
  static constexpr unsigned kNoMaximum = static_cast<unsigned>(-1);
  HRESULT LocateElementsInRange(const Point3d& first, const Point3d& second, const IID* iid, int acceptMode,
                                unsigned maximum, int truncate, IZGraphicObject*** outArray, unsigned* outCount);

 protected:
  // The right button starts over.
  LRESULT OnRButtonUp(WPARAM keyFlags, LPARAM point);
  DECLARE_MESSAGE_MAP()

  SkRelationPrefs relationPrefs_;
  // "ToleranceZone" (3 to 12), the locate aperture in view pixels.
  LONG toleranceZone_ = 0;
  // "AutoDimenKeyinValues": typed values become dimensions.
  LONG autoDimension_ = 0;
  // The free-hand stroke a command takes over the elements.
  SkStrokeCapture strokeCapture_;
  // Set by the subclasses' button-down once the capture started a stroke.
  int strokeUnderWay_ = 0;
  // The one curve ProcessStroke recognised; the capture owns its record.
  RecognizedCurve strokeCurve_;
  // The picked elements, drawn in the highlight colour.
  ZHiliteElement highlight_;
  // Ready input without a solution: the result waits for typed values.
  int waitingForValues_ = 0;
  // Set by a subclass once the result may be committed (typed values fix
  // it, or its preview passed the command's test).
  int valuesEntered_ = 0;
  // The subclasses' step state; one of them asks for a refresh at idle time.
  int stepState_[2] = {};
  // The preview result (counted), null when none.
  IUnknown* previewElement_ = nullptr;
  // The last pointer message, which the subclasses compare and store.
  struct PointerMessage {
    UINT keyFlags = 0;
    LONG x = 0;
    LONG y = 0;
  } lastPointer_;
};
