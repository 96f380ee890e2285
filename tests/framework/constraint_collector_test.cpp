// The constraint collectors: their two slots, binding to a new element,
// committing into the document and deleting what was never committed.
#include "framework/inference/constraint_collector.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/curves2d/line2d.h"
#include "host/inference/relationship_classes.h"
#include "host/relations/relationship.h"
#include "host/zassoc/objects.h"
#include "host/zengine/document.h"

namespace {

using host::ComPtr;
using host::InferenceClass;

// Both the creation helpers and the injected failure further down take their class id from here,
// so the failure hits the very class the collector is asked to create.
const CLSID& ClassOf(InferenceClass inference) { return host::RelationshipClassOf(inference).classId; }

// Each test gets a fresh application whose document holds two horizontal lines. The tests judge
// the collector from two sides: the type codes of its slots, and the number of relationships the
// document holds, which tells a dropped relationship from a deleted one.
class ConstraintCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    base_ = FileLine({0, 0}, {10, 0});
    other_ = FileLine({20, 5}, {30, 5});
  }
  void TearDown() override {
    // Injected failures and fatal error reports are reached through free functions, not through
    // the application, so they are cleared here to keep one test's failure out of the next.
    host::ClearInjectedFailures();
    host::ClearFatalErrorReports();
    // The fixture gives up its element references before the application that holds the document
    // shuts down.
    base_.Reset();
    other_.Reset();
    application_->Shutdown();
  }

  ComPtr<IUnknown> FileLine(Point2d start, Point2d end) {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    // Adopt takes over the reference the creation routine handed out, so no extra Release is
    // needed. If creation failed, the pointer is still null and the result is empty.
    return ComPtr<IUnknown>::Adopt(element);
  }
  // Relationships in the document, complete or still waiting for an operand.
  std::size_t Filed() {
    std::size_t count = 0;
    // The document files elements and relationships together. Only objects that RelationshipOf
    // recognises are counted, so the two lines of SetUp and any line a test adds leave the number
    // unchanged.
    for (const ComPtr<IUnknown>& filed : application_->document().filed()) {
      count += host::RelationshipOf(filed.Get()) != nullptr ? 1 : 0;
    }
    return count;
  }
  IUnknown* view() { return application_->view().Unknown(); }
  // Reads both slots at once, first slot first. An empty slot reports 17, so the zeros set here
  // cannot pass for an empty collector if the call writes nothing.
  std::pair<LONG, LONG> TypeCodes(ConstraintCollector& collector) {
    std::pair<LONG, LONG> codes{0, 0};
    EXPECT_EQ(collector.GetTypeCodes(&codes.first, &codes.second), S_OK);
    return codes;
  }
  // A key-point connection at the base line's start, waiting for the new element.
  HRESULT ConnectAtBaseStart(ConstraintCollector& collector) {
    // Only one operand is given, key point 0 of the base line, so the relationship can still take
    // another through CommitWithOperand or BindOperandOrDrop.
    return collector.CreateRelationshipOn(ClassOf(InferenceClass::kKeyPoint), base_.Get(), 0);
  }
  // A horizontal relationship complete on the other line: it binds nothing more.
  HRESULT OtherHorizontal(ConstraintCollector& collector) {
    // The -1 stands where a key point index would go: the relationship is to the line itself, not
    // to one of its points.
    return collector.CreateRelationshipOn(ClassOf(InferenceClass::kHorizontalLine), other_.Get(), -1);
  }

  ComPtr<host::Application> application_;
  ComPtr<IUnknown> base_;
  ComPtr<IUnknown> other_;
};

TEST_F(ConstraintCollectorTest, AnEmptyCollectorHoldsNothing) {
  SkConstraintCollector collector;
  EXPECT_EQ(TypeCodes(collector), std::make_pair(17, 17));
  // The entries are filled with a real element and key point 4 so that a written entry can be told
  // from an untouched one. With a maximum of 2, entries 0 and 1 are reset to null and -1 although
  // the count is 0, and entry 2 keeps its values. The pointers are borrowed, so nothing is
  // released.
  RelationOperand operands[3] = {{base_.Get(), 4}, {base_.Get(), 4}, {base_.Get(), 4}};
  int count = 9;
  EXPECT_EQ(collector.GetOperands(0, 2, operands, &count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(operands[1].element, nullptr);
  EXPECT_EQ(operands[1].keyPoint, -1);
  EXPECT_EQ(operands[2].element, base_.Get());  // past the maximum: untouched
  EXPECT_EQ(collector.Commit(view(), 0), S_OK);
}

TEST_F(ConstraintCollectorTest, AThirdRelationshipIsRefusedAndNothingIsCreated) {
  SkConstraintCollector collector;
  ASSERT_EQ(ConnectAtBaseStart(collector), S_OK);
  ASSERT_EQ(OtherHorizontal(collector), S_OK);
  EXPECT_EQ(Filed(), 2u);
  // Both slots are taken, so the collector answers S_FALSE. That is a success code, and a caller
  // testing only FAILED() would not notice that nothing was created. The unchanged count of 2
  // shows that no relationship was made and then left in the document.
  EXPECT_EQ(collector.CreateRelationshipBetween(ClassOf(InferenceClass::kParallel), base_.Get(), -1, other_.Get(), -1),
            S_FALSE);
  EXPECT_EQ(Filed(), 2u);
  EXPECT_EQ(TypeCodes(collector), std::make_pair(LONG{kRelationKeyPointConnection}, LONG{kRelationHorizontal}));

  RelationOperand operands[3] = {};
  int count = 0;
  ASSERT_EQ(collector.GetOperands(0, 3, operands, &count), S_OK);
  ASSERT_GE(count, 1);
  EXPECT_EQ(operands[0].element, base_.Get());
  EXPECT_EQ(operands[0].keyPoint, 0);
  // GetOperands hands out a reference with each element, which the caller must release. An operand
  // still waiting for its element may be null, hence the check.
  for (int i = 0; i < count; ++i) {
    if (operands[i].element != nullptr) operands[i].element->Release();
  }
}

TEST_F(ConstraintCollectorTest, ClearDeletesPendingRelationshipsButNotCommittedOnes) {
  {
    // The inner scope makes the collector's destructor run before the last count. The numbers go 1
    // after creation, 0 after Clear, 1 after the committed creation and still 1 after its Clear, 2
    // with the last creation, and 1 again once the destructor has run.
    SkConstraintCollector collector;
    ASSERT_EQ(OtherHorizontal(collector), S_OK);
    ASSERT_EQ(collector.Clear(), S_OK);
    EXPECT_EQ(Filed(), 0u);
    EXPECT_EQ(TypeCodes(collector), std::make_pair(17, 17));

    ASSERT_EQ(OtherHorizontal(collector), S_OK);
    ASSERT_EQ(collector.Commit(view(), 0), S_OK);
    // For a committed relationship Clear empties the slot but leaves the object in the document.
    // That frees the slot for the creation two lines below.
    ASSERT_EQ(collector.Clear(), S_OK);
    EXPECT_EQ(Filed(), 1u);
    ASSERT_EQ(OtherHorizontal(collector), S_OK);
  }
  // The destructor deletes the pending one only.
  EXPECT_EQ(Filed(), 1u);
}

TEST_F(ConstraintCollectorTest, CommitWithOperandBindsTheNewElement) {
  SkConstraintCollector collector;
  ASSERT_EQ(ConnectAtBaseStart(collector), S_OK);
  // The new line starts at (0, 0), where the base line starts too, so binding its key point 0 fits
  // the connection already waiting there.
  ComPtr<IUnknown> placed = FileLine({0, 0}, {0, 10});
  // Unchecked: the host counts a relationship still waiting for its operand as not valid.
  ASSERT_EQ(collector.CommitWithOperand(view(), placed.Get(), 0, 1), S_OK);
  RelationOperand operands[3] = {};
  int count = 0;
  ASSERT_EQ(collector.GetOperands(0, 3, operands, &count), S_OK);
  // Binding has completed the relationship: operand 0 is the base line it was created on, operand
  // 1 the line just placed.
  ASSERT_EQ(count, 2);
  EXPECT_EQ(operands[1].element, placed.Get());
  for (int i = 0; i < count; ++i) operands[i].element->Release();
  ASSERT_EQ(collector.Clear(), S_OK);
  EXPECT_EQ(Filed(), 1u);
}

TEST_F(ConstraintCollectorTest, BindOrDropKeepsOnlyWhatTakesTheOperandInEitherSlot) {
  using Create = std::function<HRESULT(ConstraintCollector&)>;
  const Create connect = [this](ConstraintCollector& collector) { return ConnectAtBaseStart(collector); };
  const Create horizontal = [this](ConstraintCollector& collector) { return OtherHorizontal(collector); };
  struct Case {
    const char* what;
    // The cases hold references to the two function objects above, which therefore have to outlive
    // the table.
    const Create& first;
    const Create& second;
  };
  const Case cases[] = {
      {"the connection first", connect, horizontal},
      {"a first relationship that refuses makes room for the second", horizontal, connect},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Taken anew in each case, so the expected number does not depend on what the previous case
    // left in the document.
    const std::size_t before = Filed();
    SkConstraintCollector collector;
    ASSERT_EQ(each.first(collector), S_OK);
    ASSERT_EQ(each.second(collector), S_OK);
    ComPtr<IUnknown> placed = FileLine({0, 0}, {0, 10});
    EXPECT_EQ(collector.BindOperandOrDrop(placed.Get(), 0), S_OK);
    // Both orders must end alike, with the connection in the first slot and the second empty. In
    // the second case the horizontal relationship refuses the operand, is deleted, and the
    // connection moves up from slot two. Two were created and one deleted, hence one more than
    // before.
    EXPECT_EQ(TypeCodes(collector), std::make_pair(LONG{kRelationKeyPointConnection}, 17));
    EXPECT_EQ(Filed(), before + 1);
  }
}

TEST_F(ConstraintCollectorTest, CommitDropsARelationshipThatIsNoLongerValid) {
  SkConstraintCollector collector;
  ComPtr<IUnknown> doomed = FileLine({40, 0}, {50, 0});
  ASSERT_EQ(collector.CreateRelationshipOn(ClassOf(InferenceClass::kHorizontalLine), doomed.Get(), -1), S_OK);
  ASSERT_EQ(OtherHorizontal(collector), S_OK);
  // Taking the line out of the associations invalidates the relationship built on it while the
  // collector still holds it, which is the state Commit has to notice.
  ASSERT_EQ(RemoveAssocObject(doomed.Get()), S_OK);
  ASSERT_EQ(collector.Commit(view(), 0), S_OK);
  // The second moved into the first slot, committed.
  EXPECT_EQ(TypeCodes(collector), std::make_pair(LONG{kRelationHorizontal}, 17));
  // Clear deletes only pending relationships, so the one that survives must have been committed
  // after it moved up. The count of 1 also shows that the invalid one left the document.
  ASSERT_EQ(collector.Clear(), S_OK);
  EXPECT_EQ(Filed(), 1u);
}

TEST_F(ConstraintCollectorTest, TakeFromMovesTheSlotsWithTheirFlags) {
  SkConstraintCollector source;
  ASSERT_EQ(OtherHorizontal(source), S_OK);
  ASSERT_EQ(source.Commit(view(), 1), S_OK);
  // The source now holds one committed and one pending relationship. If TakeFrom lost the
  // committed flag, the target's Clear would delete both. If it marked both as committed, two
  // would remain instead of one.
  ASSERT_EQ(ConnectAtBaseStart(source), S_OK);
  SkConstraintCollector target;
  ASSERT_EQ(target.TakeFrom(source), S_OK);
  EXPECT_EQ(TypeCodes(source), std::make_pair(17, 17));
  EXPECT_EQ(TypeCodes(target), std::make_pair(LONG{kRelationHorizontal}, LONG{kRelationKeyPointConnection}));
  ASSERT_EQ(target.Clear(), S_OK);
  EXPECT_EQ(Filed(), 1u);  // the committed one stays
}

TEST_F(ConstraintCollectorTest, FailedAndRefusedCreationsLeaveTheCollectorAsItWas) {
  SkConstraintCollector collector;
  const CLSID& horizontal = ClassOf(InferenceClass::kHorizontalLine);
  // The failure is keyed by the name of the call followed by the class id as text, so only the
  // creation of this one class fails.
  host::FailCall("ZCoCreateInstance " + GuidToString(horizontal), E_OUTOFMEMORY);
  EXPECT_EQ(collector.CreateRelationshipOn(horizontal, other_.Get(), -1), E_OUTOFMEMORY);
  ASSERT_EQ(host::FatalErrorReports().size(), 1u);
  // Unit, line and class id are what the collector passes to the fatal error report, so changing
  // them there means changing them here.
  EXPECT_EQ(host::FatalErrorReports()[0].unit, "S_CNSTR");
  EXPECT_EQ(host::FatalErrorReports()[0].line, 395);
  EXPECT_TRUE(host::FatalErrorReports()[0].clsid == horizontal);
  // No element to build on: the relationship refuses.
  EXPECT_EQ(collector.CreateRelationshipOn(horizontal, nullptr, -1), S_FALSE);
  // Checked after both attempts: neither the failed creation nor the refused one may occupy a slot
  // or leave an object in the document.
  EXPECT_EQ(TypeCodes(collector), std::make_pair(17, 17));
  EXPECT_EQ(Filed(), 0u);
}

}  // namespace
