// Styles derived from a line style with some values changed: how the style
// ribbon turns a new colour, weight or dash pattern into a style for the
// elements placed next. A style derived from a derived style is made on the
// same named parent, never as a chain.
#pragma once

#include "host/styles/iz_pattern_value.h"
#include "host/styles/iz_style_values.h"
#include "platform/com/unknown.h"

// Every field set in from's mask is copied to to (the kind too when to has
// none), and to's mask takes from's bits; nothing when to is null. 0 always.
// A pattern copied keeps from's reference: to does not own one more.
HRESULT MergeStyleValues(const StyleValues* from, StyleValues* to);
// A new style of the derived-style class on base with the values (and the
// source, when given), handed out counted; nothing on failure.
HRESULT CreateDerivedStyle(IUnknown* document, const StyleValues* values, IUnknown* base, IUnknown** out,
                           IUnknown* source);
// base with the change: on base's parent with base's values and source too
// when base is itself derived.
HRESULT DeriveStyleWithValues(IUnknown* document, const StyleValues* change, IUnknown* base, IUnknown** out);
// base with the dash pattern; a null pattern makes the lines solid.
HRESULT DeriveStyleWithPattern(IUnknown* document, const DashPatternRecord* pattern, IUnknown* base,
                               IUnknown** out);
// Brings the associations up to date even inside the command's open step,
// which is closed for it and opened again.
HRESULT ForceRecompute();
