// SkModDefaultCmd: the modify command of a selection that has no command of
// its own (mixed kinds, dimensions ...). It offers only the style ribbon,
// whose choices the modify base applies to every selected element, and no
// style ribbon at all while a dimension is selected.
#pragma once

#include "editing/modify_command_table.h"
#include "framework/modify/sk_modify.h"

class SkModDefaultCmd : public SkModify {
  DECLARE_DYNCREATE(SkModDefaultCmd)

 public:
  SkModDefaultCmd();
  ~SkModDefaultCmd() override = default;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT LoadFromSelection() override;
  HRESULT Reset() override;
  HRESULT ReleaseSelection() override;
  int GetContextMenuIndex() override;

  int holdsDimension() const { return holdsDimension_; }
  bool hasStyleRibbon() const { return styleRibbon_ != nullptr; }

 private:
  const ModifyCommandRow& row_;
  // Set by a load that found a dimension in the selection.
  int holdsDimension_ = 0;
};
