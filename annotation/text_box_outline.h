// A host text's turned box as the text commands and the text handle object
// rebuild it from IZTextBox2d: from the top-left corner along the angle by
// the width and downwards by the height.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// Within this distance (world units) of its outline a press is on a text's
// border rather than in its characters.
inline constexpr double kTextBorderDistance = 0.05;

// E_NOINTERFACE for an element without a box, E_FAIL for a degenerate box.
HRESULT GetTextOutline(IUnknown* text, Box2d* box);
HRESULT GetDistanceToTextOutline(IUnknown* text, Point2d world, double* distance);
