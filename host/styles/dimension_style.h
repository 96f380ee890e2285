// DimensionStyle: a named dimension style of a document's style manager,
// holding the parameter block that new dimensions copy.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/styles/dim_style_layout.h"
#include "host/styles/iz_style_data.h"

namespace host {

class DimensionStyle final : public ComObject<IZStyleData> {
 public:
  static ComPtr<DimensionStyle> Create(std::string name, const DimStyleBlock& block) {
    return ComPtr<DimensionStyle>::Adopt(new DimensionStyle(std::move(name), block));
  }

  HRESULT GetData(std::uint8_t* block, LONG size) override;
  HRESULT SetData(const std::uint8_t* block, LONG size) override;

  const std::string& name() const { return name_; }
  const DimStyleBlock& block() const { return block_; }

 private:
  DimensionStyle(std::string name, const DimStyleBlock& block) : name_(std::move(name)), block_(block) {}
  std::string name_;
  DimStyleBlock block_;
};

// The host's dimension style behind an object, or null.
DimensionStyle* DimensionStyleOf(IUnknown* object);

}  // namespace host
