// Running locks: a lock holds a reference, an unlock gives back only what a
// lock took, and the last unlock can close the object.
#include <gtest/gtest.h>

#include "platform/com/ole_object.h"

namespace {

class Embedded final : public IOleObject {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid != IUnknown::iid && riid != IOleObject::iid) return E_NOINTERFACE;
    *object = static_cast<IOleObject*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  // Reaching zero deletes nothing, because the object lives on the test's stack.
  ULONG Release() override { return --references; }
  HRESULT Close(DWORD option) override {
    closedWith = static_cast<int>(option);
    return S_OK;
  }
  // Starts at 1 for the test's own reference, so after the two locks below the count is 1 + 2 = 3.
  ULONG references = 1;
  // -1 marks "not closed yet"; it cannot be mistaken for a close option, since those start at 0.
  int closedWith = -1;
};

TEST(OleLockRunning, AnUnlockGivesBackOnlyWhatALockTook) {
  Embedded object;
  EXPECT_EQ(OleLockRunning(&object, FALSE, TRUE), S_OK);
  EXPECT_EQ(object.references, 1u) << "no lock: nothing to give back";
  EXPECT_EQ(object.closedWith, -1);
  ASSERT_EQ(OleLockRunning(&object, TRUE, FALSE), S_OK);
  ASSERT_EQ(OleLockRunning(&object, TRUE, FALSE), S_OK);
  EXPECT_EQ(object.references, 3u);
  ASSERT_EQ(OleLockRunning(&object, FALSE, TRUE), S_OK);
  EXPECT_EQ(object.closedWith, -1) << "one lock is still held";
  // This gives back the second and last lock, so the close happens here and the count returns to
  // 1.
  ASSERT_EQ(OleLockRunning(&object, FALSE, TRUE), S_OK);
  EXPECT_EQ(object.closedWith, static_cast<int>(OLECLOSE_NOSAVE));
  EXPECT_EQ(object.references, 1u);
  EXPECT_EQ(OleLockRunning(nullptr, TRUE, FALSE), E_INVALIDARG);
}

}  // namespace
