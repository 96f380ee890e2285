// The minimal modify base's message map.
#include "framework/modify/sk_mod_msg_target.h"

#include "platform/win32/messages.h"

IMPLEMENT_DYNAMIC(SkModMsgTarget, SkMsgTarget)

// Esc on key-up comes from the root's entry.
BEGIN_MESSAGE_MAP(SkModMsgTarget, SkMsgTarget)
  MapDefault(WM_RBUTTONUP),
END_MESSAGE_MAP()
