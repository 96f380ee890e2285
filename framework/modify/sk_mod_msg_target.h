// SkModMsgTarget: the minimal base of the commands that change elements
// without the modify machinery: the command base with ribbons whose right
// button does nothing of its own.
#pragma once

#include "framework/command/sk_msg_target.h"

class SkModMsgTarget : public SkMsgTarget {
  DECLARE_DYNAMIC(SkModMsgTarget)

 public:
  SkModMsgTarget() = default;
  explicit SkModMsgTarget(IUnknown* outer) : SkMsgTarget(outer) {}
  ~SkModMsgTarget() override = default;

 protected:
  DECLARE_MESSAGE_MAP()
};
