// Runtime classes and class factories: dynamic creation, lookup by name and
// by class identifier, creation alone or aggregated, and the object and lock
// counts behind a library's unloading.
#include <gtest/gtest.h>

#include "platform/mfc/module_state.h"
#include "platform/mfc/ole_factory.h"

namespace {

// Creates objects by class name and by class identifier and follows what each creation does to the
// counts of its module. A factory joins the module state that is current when it is built, and can
// be found there once RegisterAll has run. The test objects raise their module's object count
// while they live, and AfxDllCanUnloadNow answers from that count and the lock count. The order
// matters throughout: make a module state current, build factories, register them, then ask for
// class objects.
struct ITestShape : IUnknown {
  static constexpr IID iid = MakeGuid("{7D1E5C20-0A6B-4F41-8C11-000000000001}");
  virtual int Sides() = 0;

 protected:
  ~ITestShape() = default;
};

constexpr CLSID kSquareClass = MakeGuid("{7D1E5C20-0A6B-4F41-8C11-0000000000A1}");
constexpr CLSID kPartClass = MakeGuid("{7D1E5C20-0A6B-4F41-8C11-0000000000A2}");
// No factory is given this identifier, so a lookup must fail even after registration.
constexpr CLSID kUnknownClass = MakeGuid("{7D1E5C20-0A6B-4F41-8C11-0000000000FF}");

// A creatable command target that counts itself as a live object of the
// module it was created in, as the system's commands do.
class TestSquare : public CCmdTarget {
  DECLARE_DYNCREATE(TestSquare)

 public:
  // Remembers the module that is current now, since the lock taken here is counted there and must
  // be given back to the same one.
  TestSquare() : state_(AfxGetModuleState()) { AfxOleLockApp(); }
  ~TestSquare() override {
    // Another module may be current when the last reference goes. Without this switch the unlock
    // would lower that module's count and leave this one's too high.
    AfxModuleStateScope scope(state_);
    AfxOleUnlockApp();
  }

  class ShapePart final : public InterfacePart<ITestShape> {
   public:
    using InterfacePart::InterfacePart;
    int Sides() override { return 4; }
  } m_xShape{this};

 protected:
  DECLARE_INTERFACE_MAP()

 private:
  AFX_MODULE_STATE* state_;
};

IMPLEMENT_DYNCREATE(TestSquare, CCmdTarget)

BEGIN_INTERFACE_MAP(TestSquare, CCmdTarget)
  MapInterface<&TestSquare::m_xShape>(),
END_INTERFACE_MAP()

// The same, but willing to live inside an outer object.
class TestPart : public TestSquare {
  DECLARE_DYNCREATE(TestPart)

 public:
  // Aggregation is refused unless the object allows it, and TestSquare does not. The shape part
  // and the live-object count are inherited.
  TestPart() { EnableAggregation(); }
};

IMPLEMENT_DYNCREATE(TestPart, TestSquare)

class TestPlainShape : public CObject {
  // This form records name and base class but no way to create an object, so CreateObject returns
  // null for it.
  DECLARE_DYNAMIC(TestPlainShape)
};

IMPLEMENT_DYNAMIC(TestPlainShape, CObject)

TEST(RuntimeClass, DynamicCreationMakesTheNamedClass) {
  const CRuntimeClass* record = CRuntimeClass::FromName("TestPart");
  ASSERT_EQ(record, RUNTIME_CLASS(TestPart)) << "classes register with the module that loads them";
  EXPECT_TRUE(record->IsDerivedFrom(RUNTIME_CLASS(TestSquare)));
  EXPECT_TRUE(record->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_FALSE(RUNTIME_CLASS(TestSquare)->IsDerivedFrom(record));

  CObject* created = record->CreateObject();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetRuntimeClass(), RUNTIME_CLASS(TestPart));
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(created->IsKindOf(RUNTIME_CLASS(TestPlainShape)));
  // A command target is reference counted, so the creator's reference is released and the object
  // deletes itself.
  static_cast<CCmdTarget*>(created)->InternalRelease();

  const TestPlainShape plain;
  EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(TestPlainShape)));
  EXPECT_FALSE(plain.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  EXPECT_EQ(RUNTIME_CLASS(TestPlainShape)->CreateObject(), nullptr) << "a class without a creator";
  EXPECT_EQ(CRuntimeClass::FromName("testpart"), nullptr) << "names compare exactly";
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

// A library's module state with its two factories, made current for the test.
class FactoryModule : public ::testing::Test {
 protected:
  // The order of these members matters. The state must exist and be current before the factories
  // are built, and as members are destroyed in reverse, the factories leave the module before the
  // scope and the state end.
  AFX_MODULE_STATE state_;
  AfxModuleStateScope scope_{&state_};
  COleObjectFactory square_{kSquareClass, RUNTIME_CLASS(TestSquare), FALSE, "Square_Command"};
  COleObjectFactory part_{kPartClass, RUNTIME_CLASS(TestPart), FALSE, "Part_Command"};

  // The caller owns the returned reference and must release it. A failed lookup is reported here
  // and returns null.
  IClassFactory* ClassObject(REFCLSID clsid) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(AfxDllGetClassObject(clsid, IClassFactory::iid, reinterpret_cast<void**>(&factory)), S_OK);
    return factory;
  }
};

TEST_F(FactoryModule, ClassObjectsAreFoundByClassIdentifierOnceRegistered) {
  // Starts with an address that is not null, so the check below shows that the failed call cleared
  // it.
  void* object = &state_;
  EXPECT_EQ(AfxDllGetClassObject(kSquareClass, IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE)
      << "factories serve only after the module's start-up registered them";
  EXPECT_EQ(object, nullptr);
  COleObjectFactory::RegisterAll();

  IClassFactory* factory = ClassObject(kSquareClass);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(COleObjectFactory::Find(kPartClass), &part_);
  EXPECT_EQ(AfxDllGetClassObject(kUnknownClass, IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE);
  // The class is known, but its class object does not offer the shape interface; only the objects
  // it creates do.
  EXPECT_EQ(AfxDllGetClassObject(kSquareClass, ITestShape::iid, &object), E_NOINTERFACE);

  ITestShape* first = nullptr;
  ITestShape* second = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, ITestShape::iid, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, ITestShape::iid, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_NE(first, second) << "a new object for every request";
  EXPECT_EQ(first->Sides(), 4);
  first->Release();
  second->Release();
  factory->Release();
}

TEST_F(FactoryModule, CreationInsideAnOuterObjectNeedsAnAggregatableClass) {
  COleObjectFactory::RegisterAll();
  // Being a TestSquare, the outer object counts as one live object of this module. It lives on the
  // stack, so the references taken on it are paired and its own first one is never released.
  TestSquare outer;  // any object with an IUnknown serves as the outer
  void* object = &state_;

  IClassFactory* square = ClassObject(kSquareClass);
  EXPECT_EQ(square->CreateInstance(outer.GetControllingUnknown(), IUnknown::iid, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  square->Release();

  IClassFactory* part = ClassObject(kPartClass);
  // COM allows only IUnknown in a creation with an outer object, because the outer needs the
  // non-delegating unknown to control the inner object's lifetime.
  EXPECT_EQ(part->CreateInstance(outer.GetControllingUnknown(), ITestShape::iid, &object), E_NOINTERFACE)
      << "an outer object asks for the inner unknown only";
  IUnknown* inner = nullptr;
  ASSERT_EQ(part->CreateInstance(outer.GetControllingUnknown(), IUnknown::iid, reinterpret_cast<void**>(&inner)),
            S_OK);
  part->Release();

  ITestShape* shape = nullptr;
  // The inner unknown hands out a part that counts on the outer object, which is why the identity
  // queried through it is the outer's.
  ASSERT_EQ(inner->QueryInterface(ITestShape::iid, reinterpret_cast<void**>(&shape)), S_OK);
  IUnknown* identity = nullptr;
  ASSERT_EQ(QueryInterfaceOf(shape, &identity), S_OK);
  EXPECT_EQ(identity, outer.GetControllingUnknown());
  identity->Release();
  shape->Release();
  EXPECT_EQ(state_.m_nObjectCount, 2) << "the outer and the inner object";
  // The inner unknown holds the only reference to the inner object, so this release destroys it
  // and lowers the module's count.
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(state_.m_nObjectCount, 1) << "refused creations left no object behind";
}

TEST_F(FactoryModule, UnloadingWaitsForLiveObjectsAndLocks) {
  COleObjectFactory::RegisterAll();
  IClassFactory* factory = ClassObject(kSquareClass);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK) << "a class object held by the host does not keep the module";

  IUnknown* object = nullptr;
  // The new object takes its place in the module's count in its constructor and leaves it in its
  // destructor, so the answer about unloading follows its life.
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(state_.m_nObjectCount, 1);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
  object->Release();
  EXPECT_EQ(state_.m_nObjectCount, 0);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);

  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  // One lock has been met by two unlocks. If the count went to -1, the next lock would bring it
  // only to 0 and the module would seem free while locked.
  EXPECT_EQ(factory->LockServer(FALSE), S_OK) << "an extra unlock is not counted below zero";
  EXPECT_EQ(state_.m_nLockCount, 0);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
  factory->Release();
}

TEST_F(FactoryModule, ObjectsAreBuiltUnderTheFactorysModuleWhoeverAsks) {
  COleObjectFactory::RegisterAll();
  IClassFactory* factory = ClassObject(kSquareClass);
  AFX_MODULE_STATE caller;
  IUnknown* object = nullptr;
  {
    // The caller's module is current only within this block, so the creation has to switch to the
    // factory's module for the object to be counted there.
    AfxModuleStateScope callerScope(&caller);
    ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&object)), S_OK);
    // Asks about the module that is current, here the caller's, although an object of the other
    // module is alive.
    EXPECT_EQ(AfxDllCanUnloadNow(), S_OK) << "the caller's module holds nothing";
  }
  EXPECT_EQ(state_.m_nObjectCount, 1);
  // The object remembers its own module, so its unlock lowers that count and the caller's stays at
  // 0.
  object->Release();
  factory->Release();
  EXPECT_EQ(caller.m_nObjectCount, 0);
}

TEST(ClassFactoryLifetime, FactoriesLeaveTheirModuleWhenDestroyed) {
  AFX_MODULE_STATE state;
  AfxModuleStateScope scope(&state);
  {
    // Built in an inner block so that the factory ends while its module state is still alive and
    // current.
    COleObjectFactory factory(kSquareClass, RUNTIME_CLASS(TestSquare), FALSE, "Square_Command");
    COleObjectFactory::RegisterAll();
    EXPECT_EQ(COleObjectFactory::Find(kSquareClass), &factory);
    EXPECT_EQ(factory.GetProgID(), "Square_Command");
  }
  EXPECT_TRUE(state.m_factoryList.empty());
  void* object = nullptr;
  // The lookup must fail cleanly and not reach the destroyed factory through a leftover entry.
  EXPECT_EQ(AfxDllGetClassObject(kSquareClass, IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace
