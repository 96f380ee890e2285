// Objects the engine knows: the references it holds, removal taking an
// object out of its document and its relations out of the engine, and every
// call refusing when told to fail.
#include "host/zassoc/iz_assoc_relation.h"
#include "host/zassoc/recompute.h"
#include "host/zassoc/steps.h"
#include "tests/host/zassoc_fixture.h"

namespace {

class AssocObjectTest : public AssocTest {
 protected:
  void SetUp() override {
    AssocTest::SetUp();
    host::SetAssocObjectRemover([this](IUnknown* object) {
      removed_.push_back(object);
      return removerAnswer_;
    });
  }

  std::vector<IUnknown*> removed_;
  // Read when the remover runs, so a test can change the answer after SetUp.
  HRESULT removerAnswer_ = S_OK;
  host::ComPtr<TestObject> a_ = TestObject::Make();
  host::ComPtr<TestObject> b_ = TestObject::Make();
  host::ComPtr<TestObject> c_ = TestObject::Make();
};

TEST_F(AssocObjectTest, TheEngineHoldsAReferenceToEachObjectOnce) {
  const ULONG before = ReferencesOf(a_->Unknown());
  EXPECT_EQ(AddAssocObject(a_->Unknown()), S_OK);
  EXPECT_EQ(AddAssocObject(static_cast<IUnknown*>(a_->Style())), S_FALSE) << "same object, other interface";
  // The first add accounts for both references, one for the engine's list and one for the mark as
  // new. The S_FALSE add takes none, or this would be above before + 2.
  EXPECT_EQ(ReferencesOf(a_->Unknown()), before + 2) << "kept, and marked as new";
  EXPECT_EQ(host::AssocCounts().objects, 1u);
  host::ResetAssociationEngine();
  EXPECT_EQ(ReferencesOf(a_->Unknown()), before);
}

TEST_F(AssocObjectTest, RemovalTakesTheObjectOutOfItsDocumentAndDropsItsRelations) {
  Register("Follow");
  // Counted before the engine sees b_, so the comparison after removal covers the engine's own
  // references and those of both relations.
  const ULONG before = ReferencesOf(b_->Unknown());
  ASSERT_EQ(AddAssocObject(b_->Unknown()), S_OK);
  // Holding the relations keeps them alive after the engine drops them, so that IsLive can still
  // be asked.
  host::ComPtr<IUnknown> reading;
  host::ComPtr<IUnknown> writing;
  ASSERT_EQ(Relate("Follow", b_->Unknown(), c_->Unknown(), reading.Out()), S_OK);
  ASSERT_EQ(Relate("Follow", a_->Unknown(), b_->Unknown(), writing.Out()), S_OK);
  ASSERT_EQ(Relate("Follow", a_->Unknown(), c_->Unknown()), S_OK);
  // New relations run in their first pass. Getting that over with here leaves the later pass with
  // nothing to run but what the mark on a_ causes.
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  runs_.clear();

  IUnknown* asStyle = static_cast<IUnknown*>(b_->Style());
  EXPECT_EQ(RemoveAssocObject(asStyle), S_OK);
  // The remover gets the pointer the caller passed, here the style interface, and not the object's
  // identity pointer.
  EXPECT_EQ(removed_, std::vector<IUnknown*>{asStyle});
  // b_ was the one object added. Being named in a relation does not count a_ or c_ as objects.
  EXPECT_EQ(host::AssocCounts().objects, 0u);
  EXPECT_EQ(host::AssocCounts().relations, 1u);
  EXPECT_EQ(ReferencesOf(b_->Unknown()), before) << "the engine and its relations let go";
  EXPECT_EQ(host::QueryPtr<IZAssocRelation>(reading.Get())->IsLive(), 0);
  EXPECT_EQ(host::QueryPtr<IZAssocRelation>(writing.Get())->IsLive(), 0);

  // a_ fed two relations, into b_ and into c_. The first went with b_, so one "Follow" is expected
  // and not two.
  ASSERT_EQ(MarkAssocObjectModified(a_->Unknown(), nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(runs_, std::vector<std::string>{"Follow"}) << "only the relation without the removed object";
}

// A temporary element may be filed without the engine ever hearing of it:
// removing it must still take it out of the document.
TEST_F(AssocObjectTest, RemovingAnObjectTheEngineNeverKnewStillReachesTheDocument) {
  EXPECT_EQ(RemoveAssocObject(a_->Unknown()), S_OK);
  EXPECT_EQ(removed_, std::vector<IUnknown*>{a_->Unknown()});
}

TEST_F(AssocObjectTest, ARefusingRemoverIsAnsweredAndTheEngineKeepsEverything) {
  ASSERT_EQ(AddAssocObject(a_->Unknown()), S_OK);
  ASSERT_EQ(Relate("Follow", a_->Unknown(), b_->Unknown()), S_OK);
  removerAnswer_ = E_ACCESSDENIED;
  // The remover's answer comes back unchanged, and a failure leaves both the object and its
  // relation in place.
  EXPECT_EQ(RemoveAssocObject(a_->Unknown()), E_ACCESSDENIED);
  EXPECT_EQ(host::AssocCounts().objects, 1u);
  EXPECT_EQ(host::AssocCounts().relations, 1u);
}

TEST_F(AssocObjectTest, NullObjectsAreRefused) {
  EXPECT_EQ(AddAssocObject(nullptr), E_POINTER);
  EXPECT_EQ(RemoveAssocObject(nullptr), E_POINTER);
  EXPECT_EQ(MarkAssocObjectModified(nullptr, &ITestGeometry::iid), E_POINTER);
  EXPECT_TRUE(removed_.empty());
}

// A routine that removes an object mid-pass drops relations the pass was
// about to run: they are skipped, not run with released objects.
TEST_F(AssocObjectTest, ARelationDroppedDuringThePassIsNotRun) {
  // Register can only give a fixed answer, so this routine is registered directly. Its name must
  // be listed by hand for TearDown to unregister it.
  registered_.push_back("Remover");
  host::RegisterRecomputeRoutine("Remover", [this](const host::AssocRelationArguments&) {
    runs_.push_back("Remover");
    return RemoveAssocObject(c_->Unknown());
  });
  Register("Follow");
  // "Follow" reads b_, which "Remover" writes, so "Remover" runs first and "Follow" is still
  // waiting when c_ goes.
  ASSERT_EQ(Relate("Remover", a_->Unknown(), b_->Unknown()), S_OK);
  ASSERT_EQ(Relate("Follow", b_->Unknown(), c_->Unknown()), S_OK);
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(runs_, std::vector<std::string>{"Remover"});
  // What is left is the "Remover" relation from a_ to b_, which does not involve c_.
  EXPECT_EQ(host::AssocCounts().relations, 1u);
}

TEST_F(AssocObjectTest, EveryCallAnswersAnInjectedFailureAndChangesNothing) {
  struct Case {
    const char* call;
    // A plain function pointer, so the lambdas capture nothing and get the object as an argument.
    HRESULT (*run)(IUnknown* object);
  };
  const Case cases[] = {
      {"AddAssocObject", [](IUnknown* object) { return AddAssocObject(object); }},
      {"RemoveAssocObject", [](IUnknown* object) { return RemoveAssocObject(object); }},
      {"MarkAssocObjectModified",
       [](IUnknown* object) { return MarkAssocObjectModified(object, &ITestGeometry::iid); }},
      {"CreateAssocRelation",
       [](IUnknown* object) {
         // The arguments are valid apart from the injected failure, so E_OUTOFMEMORY can come from
         // nowhere else.
         return CreateAssocRelation(nullptr, 0, object, &kTestSemantic, "R", "%>r%n", object, &ITestGeometry::iid, 0);
       }},
      {"RecomputeAssociations", [](IUnknown*) { return RecomputeAssociations(); }},
  };
  for (const Case& c : cases) {
    host::FailCall(c.call, E_OUTOFMEMORY);
    EXPECT_EQ(c.run(a_->Unknown()), E_OUTOFMEMORY) << c.call;
    const host::AssocEngineCounts counts = host::AssocCounts();
    // The counts are unsigned, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(counts.objects + counts.modified + counts.relations, 0u) << c.call;
    EXPECT_EQ(counts.recomputesRun, 0) << c.call;
  }
  // An injected failure in RemoveAssocObject is answered before the remover is reached.
  EXPECT_TRUE(removed_.empty());
}

}  // namespace
