// The curve's button panel (open, closed, smooth, tangent, corner, previous
// and next node) and the style ribbon beside it, as the curve modify command
// and the node commands both show them: the open and the closed curve have
// style ribbons of their own.
#pragma once

#include "platform/win32/types.h"

class SkRibbon;
class ZMsgTarget;
class ZRibbon;
struct IUnknown;

// The panel, its five state buttons keeping their pressed state.
ZRibbon* CreateCurvePanel(IUnknown* document, ZMsgTarget* owner, HINSTANCE resources);
SkRibbon* CreateCurveStyleRibbon(IUnknown* document, ZMsgTarget* owner, int closed, HINSTANCE resources);
// The two radio groups show the closed flag and the continuity mode.
void ShowCurvePanelStates(ZRibbon* panel, int closed, int mode);
