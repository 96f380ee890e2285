// Registration of the host's named messages during the library's load.
#include "framework/module/window_messages.h"

#include "platform/win32/registered_messages.h"

namespace {

// Turns fixed message names into the numbers Windows assigns to them, once during static
// initialisation, and hands out references to the two constant tables. RegisterWindowMessage
// answers 0 on failure, and such a 0 is stored as it is.
constexpr const char* kGridMessageNames[] = {
    "ZGRIDMSG_EDITCELL",     "ZGRIDMSG_SELECTCOLUMN", "ZGRIDMSG_SELECTRECORD",
    "ZGRIDMSG_DELETERECORDS", "ZGRIDMSG_UPDATECELL",  "ZGRIDMSG_SETRECORDPTR",
    "ZGRIDMSG_POSTCREATE",   "ZGRIDMSG_SELECTCELL",   "ZGRIDMSG_HYPERTEXTLAUNCH",
};

TransitionMessages RegisterTransitionMessages() {
  TransitionMessages messages;
  messages.document = RegisterWindowMessage("ZDocumentTransition");
  messages.environment = RegisterWindowMessage("ZEnvironmentTransition");
  messages.viewSet = RegisterWindowMessage("ZViewSetTransition");
  messages.activeEnvironment = RegisterWindowMessage("ZActiveEnvironmentTransition");
  return messages;
}

std::array<UINT, 9> RegisterGridMessages() {
  std::array<UINT, 9> messages{};
  // The position in the name table becomes the index callers of GridMessages use, so reordering
  // the names changes what each index means: index 3 is ZGRIDMSG_DELETERECORDS.
  for (std::size_t i = 0; i < messages.size(); ++i) messages[i] = RegisterWindowMessage(kGridMessageNames[i]);
  return messages;
}

// Static initialisation: registered while the library loads.
const TransitionMessages g_transitionMessages = RegisterTransitionMessages();
const std::array<UINT, 9> g_gridMessages = RegisterGridMessages();

}  // namespace

const TransitionMessages& HostTransitionMessages() { return g_transitionMessages; }

const std::array<UINT, 9>& GridMessages() { return g_gridMessages; }
