// SkGeomModify: the base of the modify commands of geometry. From its row of
// the modify command table it builds the ribbons, shows the values the
// selected elements share (0 where they differ), writes a keyed value to
// every selected element and keeps the fields in step with a single element
// being dragged; a right click offers the kind's context menu.
#pragma once

#include <string>
#include <vector>

#include "editing/modify_command_table.h"
#include "framework/modify/sk_modify.h"

class SkGeomModify : public SkModify {
  DECLARE_DYNAMIC(SkGeomModify)

 public:
  explicit SkGeomModify(const ModifyCommandRow& row);
  ~SkGeomModify() override = default;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT LoadFromSelection() override;
  HRESULT Reset() override;
  HRESULT ReleaseSelection() override;
  int GetContextMenuIndex() override;

  // The value field id shows, 0 when unknown or not shared.
  double ValueOf(int controlId) const;

 protected:
  const ModifyCommandRow& row() const { return row_; }
  void OnRButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  // A command whose style ribbon offers the fill gives every selected element
  // a fill symbology of its own in the colour chosen; others leave the fill
  // to the base.
  LRESULT OnFillChosen(WPARAM, LPARAM fill);
  DECLARE_MESSAGE_MAP()

 private:
  std::size_t IndexOf(const ModifyField& field) const;
  // Reads the selection's shared values into values_.
  HRESULT ScanSelection();
  // The twin of a field that has a value while the other has none takes it.
  void DeriveTwins();
  bool AllOthersKeyed(const ModifyField& field) const;
  // Every selected element gets the value, then the recompute runs; the
  // first failure ends the writing and is answered after the recompute.
  HRESULT WriteToSelection(const ModifyField& field, double value);
  // What the ribbon shows after a load, for the log: only a field whose
  // text changed, as a person sees it change.
  void TraceShownFields();

  const ModifyCommandRow& row_;
  std::vector<double> values_;
  std::vector<int> keyed_;
  std::vector<std::string> tracedTexts_;
};
