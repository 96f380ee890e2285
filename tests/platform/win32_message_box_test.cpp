// Message boxes answer from the queue or with their default button; boxes,
// beeps and registered message numbers as the log and other libraries see them.
#include <gtest/gtest.h>

#include "platform/trace.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/registered_messages.h"

namespace {

// Opens message boxes without a user: a box takes the next queued answer, or its default button
// when the queue is empty, and is written to the trace. The queue is shared between tests, so
// those that depend on it clear it first. MB_DEFBUTTON3 picks Cancel in a Yes, No, Cancel box but
// falls back to OK in a box with one button. The last test covers registered message numbers.
TEST(MessageBox, AnswersTheDefaultButtonWhenNothingIsQueued) {
  platform::ClearMessageBoxAnswers();
  struct Case {
    UINT type;
    int answer;
  };
  for (const Case& c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDOK}, Case{MB_YESNO | MB_ICONQUESTION, IDYES},
                        Case{MB_YESNOCANCEL, IDYES}, Case{MB_RETRYCANCEL, IDRETRY}, Case{MB_ABORTRETRYIGNORE, IDABORT},
                        Case{MB_YESNO | MB_DEFBUTTON2, IDNO}, Case{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        Case{MB_OK | MB_DEFBUTTON3, IDOK}}) {
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.type), c.answer) << c.type;
  }
}

TEST(MessageBox, QueuedAnswersComeFirstInOrderAndBoxesAreTraced) {
  platform::ClearMessageBoxAnswers();
  platform::QueueMessageBoxAnswer(IDNO);
  platform::QueueMessageBoxAnswer(IDCANCEL);
  platform::TraceRecorder recorder;
  EXPECT_EQ(MessageBox(nullptr, "Delete the style?", "Styles", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Stop?", "", MB_OKCANCEL), IDCANCEL);
  // Both queued answers are used up, so this box gives its default button, OK.
  EXPECT_EQ(MessageBox(nullptr, "Again", nullptr, MB_OKCANCEL), IDOK);
  // A null caption is traced as "Error", while an empty one stays empty before the colon.
  EXPECT_EQ(recorder.TextsOf("messagebox"),
            (std::vector<std::string>{"Styles: Delete the style?", ": Stop?", "Error: Again"}));
}

TEST(MessageBox, BeepsAreTracedWithTheirTypeInHex) {
  platform::TraceRecorder recorder;
  MessageBeep(0xFFFFFFFF);
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(recorder.TextsOf("beep"), (std::vector<std::string>{"0xFFFFFFFF", "0x30"}));
}

TEST(RegisteredMessages, SameNameSameNumberWhateverTheCase) {
  const UINT document = RegisterWindowMessage("TestDocumentTransition");
  // Registered messages lie from 0xC000 to 0xFFFF, so 0 is free to report a refused name.
  EXPECT_GE(document, 0xC000u);
  EXPECT_LE(document, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage("testdocumenttransition"), document);
  const UINT view = RegisterWindowMessage("TestViewTransition");
  EXPECT_NE(view, document);
  EXPECT_GE(view, 0xC000u);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

}  // namespace
