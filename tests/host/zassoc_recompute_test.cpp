// The recompute: which relations run, their dependency order, cycles,
// failing and missing routines, and what a routine is handed.
#include "host/zassoc/recompute.h"

#include "tests/host/zassoc_fixture.h"

namespace {

class AssocRecomputeTest : public AssocTest {
 protected:
  // a -> b -> c -> d through three relations, created last link first so
  // that creation order and dependency order differ.
  void MakeChain() {
    // Registration order matches neither the order of creation nor a rule of the engine; the names
    // just have to be known before the pass.
    for (const char* name : {"First", "Second", "Third"}) Register(name);
    ASSERT_EQ(Relate("Third", c_->Unknown(), d_->Unknown()), S_OK);
    ASSERT_EQ(Relate("Second", b_->Unknown(), c_->Unknown()), S_OK);
    ASSERT_EQ(Relate("First", a_->Unknown(), b_->Unknown()), S_OK);
  }

  host::ComPtr<TestObject> a_ = TestObject::Make();
  host::ComPtr<TestObject> b_ = TestObject::Make();
  host::ComPtr<TestObject> c_ = TestObject::Make();
  host::ComPtr<TestObject> d_ = TestObject::Make();
};

TEST_F(AssocRecomputeTest, AChainRunsProducersFirstAndEachRunIsTraced) {
  MakeChain();
  // Nothing has been marked by hand: relations that have not run yet are due in the first pass.
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(runs_, (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(trace_.TextsOf("assoc"),
            (std::vector<std::string>{"recompute First", "recompute Second", "recompute Third"}));
  // Counts passes and not routines: three routines ran in this one.
  EXPECT_EQ(host::AssocCounts().recomputesRun, 1);
}

TEST_F(AssocRecomputeTest, OnlyWhatDependsOnAChangedObjectRunsAgain) {
  MakeChain();
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  runs_.clear();
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_TRUE(runs_.empty()) << "nothing changed";
  ASSERT_EQ(MarkAssocObjectModified(b_->Unknown(), &ITestGeometry::iid), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // "Second" reads b_ and runs. "Third" reads c_, which nobody marked, and runs because "Second"
  // writes it. "First" writes b_ but does not read it, so it stays out.
  EXPECT_EQ(runs_, (std::vector<std::string>{"Second", "Third"}));
  // The pass uses up the marks, which is why an unchanged engine has nothing to run next time.
  EXPECT_EQ(host::AssocCounts().modified, 0u);
}

// Marked through another interface pointer than the one the relation was
// given: the engine matches objects by their COM identity.
TEST_F(AssocRecomputeTest, AChangeIsMatchedByIdentityWhateverInterfaceReportsIt) {
  Register("Follow");
  // The relation reads a_ through its style pointer, while the mark below comes through Unknown(),
  // a different pointer to the same object.
  const AssocInputRecord input[] = {{static_cast<IUnknown*>(a_->Style()), ITestStyle::iid, 0}};
  ASSERT_EQ(CreateAssocRelation(nullptr, 0, b_->Unknown(), &kTestSemantic, "Follow", "%>r%#<r%n", b_->Unknown(),
                                &ITestGeometry::iid, 1, input, 0),
            S_OK);
  // Uses up the run every new relation is due, so that the next one can only come from the mark.
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  runs_.clear();
  ASSERT_EQ(MarkAssocObjectModified(a_->Unknown(), nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(runs_, std::vector<std::string>{"Follow"});
}

TEST_F(AssocRecomputeTest, ACycleIsReportedAndTheRelationsOutsideItStillRun) {
  for (const char* name : {"Outside", "There", "Back"}) Register(name);
  // d_ to a_ shares no object with the circle between b_ and c_, so its order is settled without
  // it.
  ASSERT_EQ(Relate("Outside", d_->Unknown(), a_->Unknown()), S_OK);
  ASSERT_EQ(Relate("There", b_->Unknown(), c_->Unknown()), S_OK);
  ASSERT_EQ(Relate("Back", c_->Unknown(), b_->Unknown()), S_OK);
  // The cycle decides the answer even though "Outside" ran successfully in the same pass.
  EXPECT_EQ(RecomputeAssociations(), host::ASSOC_E_CYCLE);
  EXPECT_EQ(runs_, std::vector<std::string>{"Outside"});
  // The circle is traced before the first routine runs, with the names of the relations caught in
  // it.
  EXPECT_EQ(trace_.TextsOf("assoc"), (std::vector<std::string>{"relations depend on each other in a circle: There, Back",
                                                                "recompute Outside"}));
  // Reported once: until one of its objects changes again it stays quiet.
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(b_->Unknown(), nullptr), S_OK);
  EXPECT_EQ(RecomputeAssociations(), host::ASSOC_E_CYCLE);
}

TEST_F(AssocRecomputeTest, ARelationReadingItsOwnOutputIsACycle) {
  Register("Self");
  // The shortest possible circle: one relation whose input and output are the same object.
  ASSERT_EQ(Relate("Self", a_->Unknown(), a_->Unknown()), S_OK);
  EXPECT_EQ(RecomputeAssociations(), host::ASSOC_E_CYCLE);
  EXPECT_TRUE(runs_.empty());
}

TEST_F(AssocRecomputeTest, AFailingRoutineStopsThePassAndWhatDidNotRunRunsNextTime) {
  MakeChain();
  // Registering a name again replaces its routine. The relations hold on to the name, so the
  // existing "Second" relation picks up the failing one without being created anew.
  Register("Second", E_FAIL);
  EXPECT_EQ(RecomputeAssociations(), E_FAIL);
  // The routine notes its name before it answers, so the failed run shows here. "Third" was not
  // started.
  EXPECT_EQ(runs_, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(trace_.TextsOf("assoc").back(), "recompute Second failed: " + ResultText(E_FAIL));
  Register("Second");
  runs_.clear();
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  // No object was marked in between. "First" had finished and is not repeated, while the failed
  // "Second" and the "Third" behind it are still due.
  EXPECT_EQ(runs_, (std::vector<std::string>{"Second", "Third"}));
}

TEST_F(AssocRecomputeTest, ARoutineNobodyRegisteredIsTracedAndSkipped) {
  Register("Third");
  ASSERT_EQ(Relate("Unregistered", a_->Unknown(), b_->Unknown()), S_OK);
  ASSERT_EQ(Relate("Third", b_->Unknown(), c_->Unknown()), S_OK);
  // An unknown routine is not an error of the pass: the relation reading its output b_ still runs.
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(runs_, std::vector<std::string>{"Third"});
  EXPECT_EQ(trace_.TextsOf("assoc").front(), "no recompute routine Unregistered");
}

TEST_F(AssocRecomputeTest, TheRoutineGetsTheRelationsDecodedArguments) {
  host::AssocRelationArguments seen;
  // Registered by hand to keep a copy of the arguments, so the name has to be listed for TearDown
  // too.
  registered_.push_back("Look");
  host::RegisterRecomputeRoutine("Look", [&seen](const host::AssocRelationArguments& arguments) {
    // Copied, because the checks below run after the routine has returned.
    seen = arguments;
    return S_OK;
  });
  const AssocInputRecord inputs[] = {{b_->Unknown(), ITestGeometry::iid, 0}, {c_->Unknown(), ITestStyle::iid, 0}};
  const ULONG loops[] = {0, 0};
  const BYTE flags[] = {1, 0};
  // The arguments follow the format: object and interface for %>r, then a count and an array each
  // for %#<r, %#ul and %#c, and the 0 that closes the list at %n.
  ASSERT_EQ(CreateAssocRelation(nullptr, 0, a_->Unknown(), &kTestSemantic, "Look", "%>r%#<r%#ul%#c%n", a_->Unknown(),
                                &ITestGeometry::iid, 2, inputs, 2, loops, 2, flags, 0),
            S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  ASSERT_EQ(seen.outputs.size(), 1u);
  EXPECT_EQ(seen.outputs[0].object, a_->Unknown());
  ASSERT_EQ(seen.inputs.size(), 2u);
  EXPECT_EQ(seen.inputs[1].object, c_->Unknown());
  EXPECT_EQ(seen.ulongArrays, (std::vector<std::vector<ULONG>>{{0, 0}}));
  EXPECT_EQ(seen.byteArrays, (std::vector<std::vector<BYTE>>{{1, 0}}));
  // The owner comes from the third parameter and not from the format; here it happens to be the
  // output as well.
  EXPECT_EQ(seen.valueOwner, a_->Unknown());
  EXPECT_EQ(seen.semanticId, kTestSemantic);
}

// A routine rewrites its output and reports it, and may ask for a
// recompute: neither makes the pass run again or loop.
TEST_F(AssocRecomputeTest, ChangesAndRequestsMadeByARoutineDoNotRunItAgain) {
  registered_.push_back("Busy");
  int runs = 0;
  host::RegisterRecomputeRoutine("Busy", [&runs](const host::AssocRelationArguments& arguments) {
    ++runs;
    // Relate gives exactly one output, so index 0 is b_.
    MarkAssocObjectModified(arguments.outputs[0].object, nullptr);
    // Called while a pass is running. The outer pass answers with this result, so S_OK below also
    // shows that the nested request was accepted.
    return RecomputeAssociations();
  });
  ASSERT_EQ(Relate("Busy", a_->Unknown(), b_->Unknown()), S_OK);
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  // Still 1 after the second pass: neither the mark on b_ nor the nested request left "Busy" due
  // again.
  EXPECT_EQ(runs, 1);
}

TEST_F(AssocRecomputeTest, CreationChecksWhatTheRelationIsGiven) {
  // A pointer that is not null and must not be followed. It shows below that a refused call clears
  // the caller's variable.
  IUnknown* relation = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CreateAssocRelation(&relation, 1, a_->Unknown(), &kTestSemantic, "R", "%<r%>r%n", a_->Unknown(),
                                &ITestGeometry::iid, b_->Unknown(), &ITestGeometry::iid, 0),
            E_INVALIDARG)
      << "unknown option";
  EXPECT_EQ(relation, nullptr);
  EXPECT_EQ(CreateAssocRelation(nullptr, 0, nullptr, &kTestSemantic, "R", "%n", 0), E_INVALIDARG) << "no owner";
  EXPECT_EQ(CreateAssocRelation(nullptr, 0, a_->Unknown(), nullptr, "R", "%n", 0), E_INVALIDARG) << "no semantic";
  EXPECT_EQ(CreateAssocRelation(nullptr, 0, a_->Unknown(), &kTestSemantic, "", "%n", 0), E_INVALIDARG)
      << "no routine";
  // a_ is the owner and an input here, but owning a relation does not make an object its output.
  EXPECT_EQ(CreateAssocRelation(nullptr, 0, a_->Unknown(), &kTestSemantic, "R", "%<r%n", a_->Unknown(),
                                &ITestGeometry::iid, 0),
            E_INVALIDARG)
      << "no output";
  // The output is valid, so the refusal is due to %q alone.
  EXPECT_EQ(CreateAssocRelation(nullptr, 0, a_->Unknown(), &kTestSemantic, "R", "%>r%q%n", a_->Unknown(),
                                &ITestGeometry::iid, 0),
            E_INVALIDARG)
      << "unknown directive";
  // No refused call left a partly made relation behind.
  EXPECT_EQ(host::AssocCounts().relations, 0u);
}

}  // namespace
