// Message boxes whose texts come from the locale resources: with a caption
// string or none, and the current resource handle left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/modify/res_message_wnd.h"
#include "framework/module/locale_instance.h"
#include "platform/mfc/module_state.h"
#include "platform/trace.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"

namespace {

// The library's caption and a message of the locale resources.
constexpr int kCaptionId = 1;
constexpr int kTextId = 2;

TEST(ResMessageWndTest, TheTextAndCaptionAreTheResourceStringsAndTheAnswerTheUsers) {
  HINSTANCE resources = nullptr;
  ASSERT_EQ(GetLocaleResourceInstance(&resources), 1);
  ASSERT_NE(resources, nullptr);
  const HINSTANCE current = AfxGetResourceHandle();
  platform::TraceRecorder recorder;
  platform::QueueMessageBoxAnswer(IDNO);
  SkResMessageWnd box;
  EXPECT_EQ(box.ShowMessage(resources, kTextId, kCaptionId, MB_YESNO), IDNO);
  EXPECT_EQ(box.ShowMessage(resources, kTextId, -1, MB_OK), IDOK);
  EXPECT_EQ(recorder.TextsOf("messagebox"),
            (std::vector<std::string>{"2D Sketching: Open a drawing view to use this command.",
                                      ": Open a drawing view to use this command."}));
  EXPECT_EQ(AfxGetResourceHandle(), current);
  platform::ClearMessageBoxAnswers();
}

}  // namespace
