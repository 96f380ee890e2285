// Which main section the dimension commands show: the environment's
// "CmdInfo\DimensionRibbon" value in the registry names its layout.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/win32/types.h"

inline constexpr UINT kDraftDimRibbon = 6072;
inline constexpr UINT kProfileDimRibbon = 6074;
inline constexpr UINT kDefaultDimRibbon = 6075;
inline constexpr UINT kPartDimRibbon = 6079;

// The template a value names, compared exactly: "PELN", "DETAIL", "PART";
// anything else the default.
UINT DimRibbonTemplateNamed(std::string_view value);

// The running environment's "DimensionRibbon" value; empty without an
// application, key or text value. Only a failure to ask the application is
// answered.
HRESULT ReadDimRibbonValue(std::string* value);

// The running environment's template; the default without an application,
// key or text value. Only a failure to ask the application is answered.
HRESULT ReadDimRibbonTemplate(UINT* templateId);
