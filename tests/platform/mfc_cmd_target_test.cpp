// Command targets as COM objects: interface lookup through the class chain,
// reference counting, and aggregation in both directions.
#include <gtest/gtest.h>

#include "platform/mfc/cmd_target.h"

namespace {

// Builds small command targets whose interfaces are member objects, and follows queries and
// reference counts through them. A query searches the class's own interface map, then its base
// class's, then any aggregated objects. Calls on a part go to the controlling unknown, which is
// the target itself when it stands alone and the outer object when it is aggregated. Each target
// adds to a counter when it is deleted, so the tests can tell which release was the last.
struct ITestFirst : IUnknown {
  static constexpr IID iid = MakeGuid("{3F0C1A10-5B21-4C3E-9A01-000000000001}");
  virtual int First() = 0;

 protected:
  // Protected and not virtual, so nobody can delete through the interface pointer; lifetime goes
  // through Release.
  ~ITestFirst() = default;
};

struct ITestSecond : IUnknown {
  static constexpr IID iid = MakeGuid("{3F0C1A10-5B21-4C3E-9A01-000000000002}");
  virtual int Second() = 0;

 protected:
  ~ITestSecond() = default;
};

struct ITestMissing : IUnknown {
  // No interface map lists this identifier, so a query for it has to run through the whole chain
  // and fail.
  static constexpr IID iid = MakeGuid("{3F0C1A10-5B21-4C3E-9A01-000000000003}");

 protected:
  ~ITestMissing() = default;
};

// Counts its own deletion so that tests see the final release.
class BaseTarget : public CCmdTarget {
 public:
  // Without an outer object the target is its own controlling unknown. The counter must outlive
  // the target, because the destructor writes to it.
  explicit BaseTarget(int* deleted, IUnknown* outer = nullptr) : CCmdTarget(outer), deleted_(deleted) {}
  ~BaseTarget() override { ++*deleted_; }
  // The count, read through an AddRef/Release pair.
  ULONG Count() {
    // The added reference keeps the release from being the last one, and the release returns the
    // count as it was before. The target must still be alive when this is called.
    InternalAddRef();
    return InternalRelease();
  }

  class FirstPart final : public InterfacePart<ITestFirst> {
   public:
    using InterfacePart::InterfacePart;
    // The part finds the target that contains it and calls a virtual method there, so a derived
    // class changes the answer without replacing the part.
    int First() override { return OwnerAs<BaseTarget>().FirstAnswer(); }
  } m_xFirst{this};

 protected:
  virtual int FirstAnswer() { return 1; }

  DECLARE_INTERFACE_MAP()

 private:
  int* deleted_;
};

// The second name links this map to the parent's, which is where a lookup goes on when no entry
// here matches.
BEGIN_INTERFACE_MAP(BaseTarget, CCmdTarget)
  MapInterface<&BaseTarget::m_xFirst>(),
END_INTERFACE_MAP()

class DerivedTarget : public BaseTarget {
 public:
  using BaseTarget::BaseTarget;

  class SecondPart final : public InterfacePart<ITestSecond> {
   public:
    using InterfacePart::InterfacePart;
    int Second() override { return 2; }
  } m_xSecond{this};

 protected:
  int FirstAnswer() override { return 11; }

  DECLARE_INTERFACE_MAP()
};

// Only the added interface is listed; ITestFirst is found by following the link to BaseTarget's
// map.
BEGIN_INTERFACE_MAP(DerivedTarget, BaseTarget)
  MapInterface<&DerivedTarget::m_xSecond>(),
END_INTERFACE_MAP()

// A hand-made outer object that records the calls its inner object forwards.
class RecordingOuter final : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    ++queries;
    // The outer object answers IUnknown itself. Passing this on to the inner object would give the
    // aggregate two identities.
    if (riid == IUnknown::iid) {
      *object = this;
      AddRef();
      return S_OK;
    }
    // Until the test has set the inner pointer, only IUnknown can be answered.
    return inner != nullptr ? inner->QueryInterface(riid, object) : E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  // Only counts, as the outer object lives on the test's stack.
  ULONG Release() override { return --references; }

  IUnknown* inner = nullptr;  // the aggregated object's non-delegating unknown
  ULONG references = 1;
  int queries = 0;
};

TEST(CmdTargetInterfaces, LookupFollowsTheClassChainAndTheIdentityIsStable) {
  int deleted = 0;
  auto* target = new DerivedTarget(&deleted);
  IUnknown* unknown = target->GetControllingUnknown();

  ITestFirst* first = nullptr;
  ASSERT_EQ(QueryInterfaceOf(unknown, &first), S_OK);
  EXPECT_EQ(first, static_cast<ITestFirst*>(&target->m_xFirst));
  EXPECT_EQ(first->First(), 11) << "the part forwards to the most derived override";
  ITestSecond* second = nullptr;
  ASSERT_EQ(QueryInterfaceOf(first, &second), S_OK);
  EXPECT_EQ(second->Second(), 2);
  IUnknown* identity = nullptr;
  ASSERT_EQ(QueryInterfaceOf(second, &identity), S_OK);
  EXPECT_EQ(identity, unknown) << "every interface answers the same IUnknown";
  ITestMissing* missing = nullptr;
  EXPECT_EQ(QueryInterfaceOf(unknown, &missing), E_NOINTERFACE);

  // The creator's reference plus one for each of the three successful queries; the failed query
  // adds none.
  EXPECT_EQ(target->Count(), 4u);
  identity->Release();
  second->Release();
  first->Release();
  EXPECT_EQ(deleted, 0);
  // Gives up the creator's reference, the only one left.
  EXPECT_EQ(unknown->Release(), 0u);
  EXPECT_EQ(deleted, 1) << "the final release deletes the object";
}

TEST(CmdTargetInterfaces, BaseClassDoesNotAnswerTheDerivedInterface) {
  int deleted = 0;
  auto* target = new BaseTarget(&deleted);
  ITestSecond* second = nullptr;
  // The search goes from a class towards its base, never down to classes derived from it.
  EXPECT_EQ(QueryInterfaceOf(target->GetControllingUnknown(), &second), E_NOINTERFACE);
  ITestFirst* first = nullptr;
  ASSERT_EQ(QueryInterfaceOf(target->GetControllingUnknown(), &first), S_OK);
  EXPECT_EQ(first->First(), 1);
  first->Release();
  target->InternalRelease();
  EXPECT_EQ(deleted, 1);
}

TEST(CmdTargetAggregation, BeingAggregatedSendsEveryPartCallToTheOuterObject) {
  int deleted = 0;
  RecordingOuter outer;
  auto* target = new DerivedTarget(&deleted, &outer);
  EXPECT_EQ(target->GetControllingUnknown(), &outer);

  // The inner unknown answers IUnknown itself and counts the object.
  IUnknown* inner = nullptr;
  // The object now has two references, the creator's and this one. Dropping the creator's next
  // leaves the inner pointer as the sole owner.
  ASSERT_EQ(target->InternalQueryInterface(IUnknown::iid, reinterpret_cast<void**>(&inner)), S_OK);
  target->InternalRelease();  // the creator's reference: the outer now owns the object
  outer.inner = inner;
  IUnknown* innerAgain = nullptr;
  ASSERT_EQ(inner->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&innerAgain)), S_OK);
  EXPECT_EQ(innerAgain, inner);
  innerAgain->Release();
  // Queries for the inner IUnknown count on the inner object, so the outer count has not moved.
  EXPECT_EQ(outer.references, 1u);

  // A part handed out by the inner unknown counts on the outer object.
  ITestFirst* first = nullptr;
  ASSERT_EQ(inner->QueryInterface(ITestFirst::iid, reinterpret_cast<void**>(&first)), S_OK);
  EXPECT_EQ(outer.references, 2u);
  first->AddRef();
  EXPECT_EQ(outer.references, 3u);
  first->Release();
  first->Release();
  EXPECT_EQ(outer.references, 1u);

  // The parts' QueryInterface goes to the outer object, which has the identity.
  IUnknown* identity = nullptr;
  const int queriesBefore = outer.queries;
  // Asked through a part, not through the inner unknown, so the outer object must answer and its
  // query counter goes up by one.
  ASSERT_EQ(target->m_xFirst.QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(identity, &outer);
  EXPECT_EQ(outer.queries, queriesBefore + 1);
  identity->Release();

  EXPECT_EQ(deleted, 0);
  // The inner pointer holds the last reference to the target, and the stack-held outer object does
  // not release it by itself.
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(deleted, 1);
}

TEST(CmdTargetAggregation, InnerObjectsAnswerWhatTheMapDoesNot) {
  int deleted = 0;
  auto* outerTarget = new BaseTarget(&deleted);
  // The inner object is created inside the outer target and answers ITestSecond.
  auto* innerTarget = new DerivedTarget(&deleted, outerTarget->GetControllingUnknown());
  IUnknown* innerUnknown = nullptr;
  // The inner target must be handed over by its non-delegating unknown; its parts delegate to the
  // outer target and would count there.
  ASSERT_EQ(innerTarget->InternalQueryInterface(IUnknown::iid, reinterpret_cast<void**>(&innerUnknown)), S_OK);
  innerTarget->InternalRelease();
  outerTarget->AddAggregate(innerUnknown);
  innerUnknown->Release();  // the outer target keeps its own reference

  ITestFirst* first = nullptr;
  ASSERT_EQ(QueryInterfaceOf(outerTarget->GetControllingUnknown(), &first), S_OK);
  // The inner object's ITestFirst would answer 11, so a 1 shows which map was searched first.
  EXPECT_EQ(first->First(), 1) << "the outer map's own entry wins over the inner object's";
  ITestSecond* second = nullptr;
  ASSERT_EQ(QueryInterfaceOf(first, &second), S_OK);
  // BaseTarget's maps lack this interface, so the query reaches the aggregated object and returns
  // its part.
  EXPECT_EQ(second, static_cast<ITestSecond*>(&innerTarget->m_xSecond));
  IUnknown* identity = nullptr;
  ASSERT_EQ(QueryInterfaceOf(second, &identity), S_OK);
  EXPECT_EQ(identity, outerTarget->GetControllingUnknown());
  // The creator's reference and the three queried pointers all count on the outer target,
  // including the one to the inner object's part.
  EXPECT_EQ(outerTarget->Count(), 4u);
  identity->Release();
  second->Release();
  first->Release();

  // Both targets share one counter, so it reaches 2 only if the outer target releases the inner
  // one as it is destroyed.
  outerTarget->InternalRelease();
  EXPECT_EQ(deleted, 2) << "the inner object goes with its outer object";
}

}  // namespace
