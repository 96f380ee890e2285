// CSkUserAttrPage: the user attributes of the one selected element, a grid
// of names and values over the template's placeholder. OK rewrites the
// element's first set from the grid's rows when the user changed them,
// each attribute keeping its type.
#pragma once

#include <memory>
#include <vector>

#include "editing/attribute_set_list.h"
#include "editing/properties_sheet.h"
#include "host/zengine/iz_select_set.h"
#include "host/zgrid/grid_window.h"

class CSkUserAttrPage : public CPropertyPage, public PropertiesPageWrite {
  DECLARE_DYNAMIC(CSkUserAttrPage)

 public:
  CSkUserAttrPage();
  ~CSkUserAttrPage() override;

  // Set by the creating command; not counted. The container may stay null.
  void SetSelectSet(IZSelectSet* selection) { selection_ = selection; }
  void SetContainer(IUnknown* container) { container_ = container; }

  BOOL OnInitDialog() override;
  BOOL WriteValues() override;

 private:
  void CreateGrid();
  std::vector<AttributeRecord> GridRows() const;
  // The type a row's value is kept as: that of the attribute of its name
  // the page showed, else text.
  USHORT TypeFor(const std::string& name) const;
  BOOL Refuse();

  IZSelectSet* selection_ = nullptr;
  IUnknown* container_ = nullptr;
  IUnknown* element_ = nullptr;  // counted
  AttributeSetList sets_;
  ZGridColumn columns_[2];
  std::unique_ptr<ZGridWindow> grid_;
  // What the grid showed of the first set.
  std::vector<AttributeRecord> shown_;
};
