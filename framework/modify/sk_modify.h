// SkModify: the base of the commands that change the selected elements. The
// select tool's master service command starts one for the current selection;
// it offers the selection's values, writes keyed-in values and style choices
// back to every selected element, and tells the select tool around each
// change so that the handles are hidden and drawn again.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/preferences/relation_prefs.h"
#include "host/vecmath/points_vectors.h"

// The host's notifications a modify command sends and receives, each
// delivered as a window message of that number.
inline constexpr UINT kSelectionHandlesNotification = 1128;  // wParam 0 hide, 1 show again
inline constexpr UINT kSelectionChangedNotification = 1129;
inline constexpr UINT kSelectionReplacedNotification = 1126;  // the select tool's selection changed

// The style values a style ribbon reports to a modify command, one message each.
enum class StyleValueKind { kColour = 1, kWeight, kDash, kFill, kFirstSpare, kSecondSpare };

class SkModify : public SkMsgTarget {
  DECLARE_DYNAMIC(SkModify)

 public:
  SkModify() = default;
  explicit SkModify(IUnknown* outer) : SkMsgTarget(outer) {}
  ~SkModify() override = default;

  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;

  // The modify hooks, in the order subclasses know them. The ones answering
  // E_NOTIMPL here are what every modify command fills in.
  virtual HRESULT LoadFromSelection();
  // Subclasses restart with ResetState first.
  virtual HRESULT Reset();
  // Hides the select tool's handles before a change.
  virtual HRESULT NotifyChangeBegin();
  // Reports the change, then shows the handles again.
  virtual HRESULT NotifyChangeEnd();
  virtual HRESULT ReleaseSelection();
  virtual HRESULT ResetInference();
  virtual HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags);
  virtual HRESULT SetDynamicPoint(LONG index, const Point3d* point);
  // The submenu of the context menu the command offers; -1 for none.
  virtual int GetContextMenuIndex();

  // Clears the step, drag and key state, forgets the inference and reads
  // the selection again.
  HRESULT ResetState();

 protected:
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  // Esc first, as the root takes it.
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  LRESULT OnSelectionReplaced(WPARAM wParam, LPARAM lParam);
  // lParam points at the pointer to the chosen style's name.
  LRESULT OnStyleNameChosen(WPARAM wParam, LPARAM lParam);
  // Colour: lParam the value; weight and line style: lParam points at it.
  // The other kinds of StyleValueKind only announce the elements as changed:
  // subclasses that support them map their messages themselves.
  template <StyleValueKind Kind>
  LRESULT OnStyleValueChosen(WPARAM, LPARAM lParam) {
    return ApplyStyleValue(Kind, lParam);
  }
  HRESULT ApplyStyleValue(StyleValueKind kind, LPARAM value);
  DECLARE_MESSAGE_MAP()

  // "IntentZone" in world units at the zoom of the last activation.
  double intentZone_ = 0.0;
  // Step and drag state of the subclasses, cleared by ResetState.
  void* statePointer_ = nullptr;
  SkRelationPrefs relationPrefs_;
  int stepState_[2] = {};
  SkSMHelper helper_;
  int dragState_[2] = {};
  // The subclasses' state of the current activation, cleared by Activate.
  int activationState_ = 0;
  // Set by subclasses on each mouse move and consumed at idle time.
  int refreshPending_ = 0;
  int shiftDown_ = 0;
  int ctrlDown_ = 0;

 private:
  // Sends one notification to the select tool through the command manager.
  HRESULT SendSelectionNotify(UINT code, WPARAM value);
};
