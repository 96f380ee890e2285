// Profiles, profile sets and their collections through their member names,
// as scripts and the profile commands reach them: a feature of the part
// document, its profile sets, the profiles made on the base planes, the
// plane relation and the profile checks.
#include <gtest/gtest.h>

#include <cmath>

#include "host/curves2d/curve_records.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/partdoc/part_document.h"
#include "host/partdoc/profile_element.h"
#include "host/zassoc/engine.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_view_set.h"
#include "platform/com/bstr.h"
#include "platform/com/enum_variant.h"
#include "profiledata/profiles/profile_interfaces.h"
#include "tests/profiledata/automation_fixture.h"

namespace {

using automation_test::Long;
using automation_test::Method;
using automation_test::Real;
using automation_test::Text;
using host::ComPtr;

// The variant borrows the object without counting a reference. It must therefore not be cleared,
// and the object has to outlive the call it is passed to.
VARIANT Object(IUnknown* object) {
  VARIANT v;
  v.vt = VT_UNKNOWN;
  v.punkVal = object;
  return v;
}

// Stands for "no plane" where a member expects an object; it owns nothing and needs no clearing.
VARIANT Null() {
  VARIANT v;
  v.vt = VT_NULL;
  return v;
}

// A counted object that says when it goes.
class Watched final : public host::ComObject<IUnknown> {
 public:
  // Adopt takes over the reference that the new object starts with, so the returned pointer is its
  // only holder.
  static ComPtr<Watched> Create(bool* gone) { return ComPtr<Watched>::Adopt(new Watched(gone)); }

 private:
  explicit Watched(bool* gone) : gone_(gone) {}
  // Runs when the last reference goes, which lets a test see whether somebody still holds the
  // object.
  ~Watched() override { *gone_ = true; }
  bool* gone_;
};

// Two interface pointers of one object may differ, so both sides are reduced to their IUnknown
// before they are compared.
bool SameObject(IUnknown* a, IUnknown* b) { return host::IdentityOf(a).Get() == host::IdentityOf(b).Get(); }

// Builds the chain that a script would walk: a feature of the part, its collection of profile
// sets, one set and that set's profiles. The tests start with one empty set and with the top and
// front planes at hand.
class ProfilesTest : public automation_test::AutomationTest {
 protected:
  void SetUp() override {
    AutomationTest::SetUp();
    auto& part = host::PartDocumentOf(application_->document());
    feature_ = part.AddFeature(1);
    // Each object is reached through the one before it, so the order of these three lines is
    // fixed.
    sets_ = Get(feature_->Unknown(), u"ProfileSets");
    set_ = Get(sets_.Get(), u"Add");
    profiles_ = Get(set_.Get(), u"Profiles");
    // Share adds a reference of the test's own; the planes go on belonging to the part.
    top_ = host::ComPtr<IUnknown>::Share(part.planes().top->Unknown());
    front_ = host::ComPtr<IUnknown>::Share(part.planes().front->Unknown());
  }
  // Lets go of the chain from the innermost object outwards, and of the planes, before the
  // application shuts down.
  void TearDown() override {
    profiles_.Reset();
    set_.Reset();
    sets_.Reset();
    feature_.Reset();
    top_.Reset();
    front_.Reset();
    AutomationTest::TearDown();
  }

  // The object a member answers, called with the arguments.
  static ComPtr<IDispatch> Get(IUnknown* object, const std::u16string& member, std::vector<VARIANT> arguments = {}) {
    const auto dispatch = host::QueryPtr<IDispatch>(object);
    VARIANT result;
    EXPECT_EQ(Method(dispatch.Get(), member, arguments, &result), S_OK) << "calling " << member.size();
    // Anything other than an object is freed and answered as an empty pointer, so a caller can
    // assert on the result.
    if (result.vt != VT_DISPATCH) {
      VariantClear(&result);
      return {};
    }
    // The reference in the variant passes to the returned pointer, so the variant is not cleared
    // on this path.
    return ComPtr<IDispatch>::Adopt(result.pdispVal);
  }
  // Like Get, but for members that answer a 32-bit integer. Such a variant owns nothing, so
  // nothing has to be cleared.
  static LONG Number(IUnknown* object, const std::u16string& member, std::vector<VARIANT> arguments = {}) {
    VARIANT result;
    EXPECT_EQ(Method(host::QueryPtr<IDispatch>(object).Get(), member, arguments, &result), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    return result.lVal;
  }
  // The circle lies on the top plane, with its centre given in that plane's coordinates.
  ComPtr<IDispatch> CircleProfile(double x, double y, double radius) {
    return Get(profiles_.Get(), u"NewProfileWithCircle", {Object(top_.Get()), Real(x), Real(y), Real(radius)});
  }
  // The check interface leads to the element itself, so the cast reaches its C++ class. The
  // pointer is not counted: it is good only while the caller holds the profile.
  static host::ProfileElement* ElementOf(IUnknown* profile) {
    return dynamic_cast<host::ProfileElement*>(host::QueryPtr<IZProfileCheck>(profile).Get());
  }
  // The status of the check for the kind.
  static LONG Checked(IUnknown* profile, LONG kind) {
    // The call succeeds even for a profile that cannot be used. What is wrong with it comes back
    // as the result value.
    VARIANT result;
    EXPECT_EQ(Method(host::QueryPtr<IDispatch>(profile).Get(), u"Check", {Long(kind)}, &result), S_OK);
    return result.lVal;
  }
  // A profile of the curves through the profile commands' interface.
  HRESULT CurvesProfile(std::vector<TypedCurve2d> curves, ComPtr<IDispatch>* profile) {
    // The list only points at the vector and at the caller's curve records, so both have to stay
    // in place until the call returns. The result code is handed back unchecked because one test
    // expects a failure.
    const TypedCurve2dList list{curves.data(), static_cast<std::int32_t>(curves.size()), {0, 0}};
    return host::QueryPtr<IZProfiles>(profiles_.Get())->NewProfileFromElements(top_.Get(), &list, profile->Out());
  }

  ComPtr<host::Feature> feature_;
  ComPtr<IDispatch> sets_;
  ComPtr<IDispatch> set_;
  ComPtr<IDispatch> profiles_;
  ComPtr<IUnknown> top_;
  ComPtr<IUnknown> front_;
};

// The fixture has already added one set, so the set added here is the second.
TEST_F(ProfilesTest, ProfileSetsAreTheFeaturesMembersAndShareTheirProfiles) {
  const auto second = Get(sets_.Get(), u"Add");
  EXPECT_EQ(Number(sets_.Get(), u"Count"), 2);
  EXPECT_TRUE(SameObject(Get(sets_.Get(), u"Item", {Long(2)}).Get(), second.Get()));
  EXPECT_TRUE(SameObject(Get(set_.Get(), u"Parent").Get(), feature_->Unknown()));
  EXPECT_TRUE(SameObject(Get(sets_.Get(), u"Parent").Get(), feature_->Unknown()));
  // Every reader of one set's Profiles gets the same collection; another set has its own.
  EXPECT_EQ(Get(set_.Get(), u"Profiles").Get(), profiles_.Get());
  // Plain pointers are compared here on purpose: the same collection object has to come back, not
  // merely an equal one.
  EXPECT_NE(Get(second.Get(), u"Profiles").Get(), profiles_.Get());
  EXPECT_EQ(Get(feature_->Unknown(), u"ProfileSets").Get(), sets_.Get());
}

TEST_F(ProfilesTest, ThePartListsItsPlanesAndFeaturesFromOne) {
  const auto planes = Get(host::PartDocumentOf(application_->document()).Unknown(), u"RefPlanes");
  EXPECT_EQ(Number(planes.Get(), u"Count"), 3);
  VARIANT second = Text(u"2");
  // A text that holds a number works as a position, and the front plane is the second of the
  // three.
  EXPECT_TRUE(SameObject(Get(planes.Get(), u"Item", {second}).Get(), front_.Get()));
  VariantClear(&second);
  VARIANT result;
  // The positions just outside 1 to 3. Unlike the hole-circle collection, which answers S_FALSE
  // past its end, this one reports a bad index on both sides.
  for (LONG index : {0, 4}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Method(planes.Get(), u"Item", {Long(index)}, &result), DISP_E_BADINDEX);
  }
  const auto features = Get(host::PartDocumentOf(application_->document()).Unknown(), u"Features");
  EXPECT_TRUE(SameObject(Get(features.Get(), u"Item", {Long(1)}).Get(), feature_->Unknown()));
}

TEST_F(ProfilesTest, TheProfileSetEnumeratorListsOnlyProfileSets) {
  // A profile made on the feature itself is a member of another class.
  host::QueryPtr<IZGroup>(feature_->Unknown())->AddMember(host::ProfileElement::Create()->Unknown(), nullptr);
  // Added after the bare profile, so the member of the other class sits between the two sets and
  // the walk has to step over it.
  const auto second = Get(sets_.Get(), u"Add");
  VARIANT result;
  ASSERT_EQ(Method(sets_.Get(), u"_NewEnum", {}, &result), S_OK);
  const auto walk = host::QueryPtr<IEnumVARIANT>(result.punkVal);
  VariantClear(&result);
  VARIANT items[3];
  ULONG fetched = 0;
  // Asks for one more than there are sets. If the profile were listed, three would come back with
  // S_OK.
  EXPECT_EQ(walk->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_TRUE(SameObject(items[0].pdispVal, set_.Get()));
  EXPECT_TRUE(SameObject(items[1].pdispVal, second.Get()));
  VariantClear(&items[0]);
  VariantClear(&items[1]);
}

TEST_F(ProfilesTest, AProfileWithACircleLiesOnItsPlaneAndHoldsTheCircle) {
  const auto profile = CircleProfile(10.0, 20.0, 5.0);
  ASSERT_TRUE(profile);
  EXPECT_EQ(Number(profiles_.Get(), u"Count"), 1);
  EXPECT_TRUE(SameObject(Get(profiles_.Get(), u"Item", {Long(1)}).Get(), profile.Get()));
  EXPECT_TRUE(SameObject(Get(profile.Get(), u"Parent").Get(), set_.Get()));
  EXPECT_TRUE(SameObject(Get(profile.Get(), u"GetRelatedObject").Get(), top_.Get()));
  host::ProfileElement* element = ElementOf(profile.Get());
  ASSERT_NE(element, nullptr);
  Plane3d placement{};
  ASSERT_EQ(element->GetPlacement(&placement), S_OK);
  // On the top plane the sheet's y axis runs along the part's y axis; on the front plane it runs
  // along z. Later tests tell the two planes apart in this way.
  EXPECT_EQ(placement.yAxis.y, 1.0);
  // The profile keeps its curves in a document of its own, and the circle is the only element
  // filed there.
  const host::Document* content = element->content();
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->filed().size(), 1u);
  EXPECT_EQ(Checked(profile.Get(), 1), kProfileUsable);
  // The sheet's own elements stay apart from what the profile holds.
  EXPECT_EQ(host::FilingOf(content->filed().front().Get())->document(), content);
}

TEST_F(ProfilesTest, ABadCircleMakesNoProfile) {
  VARIANT result;
  // A radius of 0 is refused before a profile is made, as the count at the end of the test shows.
  EXPECT_EQ(Method(profiles_.Get(), u"NewProfileWithCircle", {Object(top_.Get()), Real(1), Real(2), Real(0)},
                   &result),
            E_INVALIDARG);
  VARIANT text = Text(u"ten");
  // Invoke is called by hand here because the shared helper does not hand back the index of the
  // refused argument.
  const auto dispatch = host::QueryPtr<IDispatch>(profiles_.Get());
  std::u16string name = u"NewProfileWithCircle";
  LPOLESTR names[] = {name.data()};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  // Dispatch arguments are stored last one first: entry 0 is the radius, 1 is y, 2 is x and 3 is
  // the plane. The unusable text stands in for x, so the index reported below is 2.
  VARIANT arguments[] = {Real(5), Real(2), text, Object(top_.Get())};
  DISPPARAMS parameters{arguments, nullptr, 4, 0};
  UINT refused = 99;
  EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr, &refused),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(refused, 2u);  // the second argument as written
  VariantClear(&text);
  EXPECT_EQ(Number(profiles_.Get(), u"Count"), 0);
}

TEST_F(ProfilesTest, AProfileOnNoPlaneIsGivenOneAndMovesToAnother) {
  const auto profile = Get(profiles_.Get(), u"NewProfileOnOwner", {Null()});
  ASSERT_TRUE(profile);
  VARIANT result;
  // The status for a missing plane serves as the call's result code as well, so the member fails
  // with the same value that Check answers.
  EXPECT_EQ(Method(profile.Get(), u"GetRelatedObject", {}, &result), static_cast<HRESULT>(kProfileNoPlane));
  EXPECT_EQ(Checked(profile.Get(), 1), kProfileNoPlane);
  // The starting count, taken while the profile has no plane, against which the relations are
  // measured after two planes have been set.
  const auto relations = host::AssocCounts().relations;

  EXPECT_EQ(Method(profile.Get(), u"SetRelatedObject", {Object(front_.Get())}, &result), S_OK);
  EXPECT_TRUE(SameObject(Get(profile.Get(), u"GetRelatedObject").Get(), front_.Get()));
  Plane3d placement{};
  ASSERT_EQ(ElementOf(profile.Get())->GetPlacement(&placement), S_OK);
  EXPECT_EQ(placement.yAxis.z, 1.0);

  EXPECT_EQ(Method(profile.Get(), u"SetRelatedObject", {Object(top_.Get())}, &result), S_OK);
  EXPECT_TRUE(SameObject(Get(profile.Get(), u"GetRelatedObject").Get(), top_.Get()));
  ASSERT_EQ(ElementOf(profile.Get())->GetPlacement(&placement), S_OK);
  EXPECT_EQ(placement.yAxis.y, 1.0);
  // Two planes were set one after the other, yet only one relation was added: the second took the
  // place of the first.
  EXPECT_EQ(host::AssocCounts().relations, relations + 1);

  // A feature is an object but not a plane, and null is no object at all, so the two fail
  // differently. Neither may undo the relation that exists.
  EXPECT_EQ(Method(profile.Get(), u"SetRelatedObject", {Object(feature_->Unknown())}, &result), E_NOINTERFACE);
  EXPECT_EQ(Method(profile.Get(), u"SetRelatedObject", {Null()}, &result), E_INVALIDARG);
  EXPECT_TRUE(SameObject(Get(profile.Get(), u"GetRelatedObject").Get(), top_.Get()));
}

TEST_F(ProfilesTest, TheFeaturesSettingsAreKeptAsPut) {
  const auto profiles = host::QueryPtr<IZProfiles>(profiles_.Get());
  EXPECT_EQ(Number(profiles_.Get(), u"FeatureType"), 1);
  LONG type = 0;
  ASSERT_EQ(profiles->PutFeatureType(12), S_OK);  // checked only when a window opens
  ASSERT_EQ(profiles->GetFeatureType(&type), S_OK);
  EXPECT_EQ(type, 12);

  bool firstGone = false;
  bool secondGone = false;
  auto first = Watched::Create(&firstGone);
  auto second = Watched::Create(&secondGone);
  ASSERT_EQ(profiles->PutFeatureCommand(first.Get()), S_OK);
  ASSERT_EQ(profiles->PutFeatureCommand(second.Get()), S_OK);
  // With the test's own references gone, each object lives only if the collection still holds it.
  // Putting the second command must have released the first.
  first.Reset();
  second.Reset();
  EXPECT_TRUE(firstGone);
  EXPECT_FALSE(secondGone);
  ComPtr<IUnknown> command;
  ASSERT_EQ(profiles->GetFeatureCommand(command.Out()), S_OK);
  EXPECT_NE(command.Get(), nullptr);

  bool parametersGone = false;
  // The temporary pointer ends with this statement, so the object survives only through the
  // reference that the collection took. Releasing the parameters then has to destroy it.
  ASSERT_EQ(profiles->PutFeatureParameters(Watched::Create(&parametersGone).Get()), S_OK);
  EXPECT_FALSE(parametersGone);
  ASSERT_EQ(profiles->ReleaseFeatureParameters(), S_OK);
  EXPECT_TRUE(parametersGone);

  // The four values all differ, so a pair stored or read back in the wrong order would show.
  ASSERT_EQ(profiles->SetRectangularPattern(1.5, 2.5, 3, 4), S_OK);
  double a = 0;
  double b = 0;
  LONG countA = 0;
  LONG countB = 0;
  ASSERT_EQ(profiles->GetRectangularPattern(&a, &b, &countA, &countB), S_OK);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, 2.5);
  EXPECT_EQ(countA, 3);
  EXPECT_EQ(countB, 4);
  ASSERT_EQ(profiles->SetCircularPattern(0.5, 6), S_OK);
  ASSERT_EQ(profiles->GetCircularPattern(&a, &countA), S_OK);
  EXPECT_EQ(a, 0.5);
  EXPECT_EQ(countA, 6);
}

TEST_F(ProfilesTest, AFailedProfileOfElementsLeavesNothing) {
  Line2d line{{0, 0}, {1, 0}, 0, 10};
  Ellipse2d circle{{5, 5}, {1, 0}, 2, 2, 1};
  Point2d point{1, 1};
  // Has to stay empty, since the failing call may not hand out a half-made profile.
  ComPtr<IDispatch> profile;
  // The point comes last, behind two curves of kinds that other tests use with success, so a
  // refusal must also clear away whatever was begun for them.
  EXPECT_EQ(CurvesProfile({{&line, kCurveKindLine}, {&circle, kCurveKindEllipse}, {&point, kCurveKindPoint}},
                          &profile),
            E_INVALIDARG);
  EXPECT_FALSE(profile);
  EXPECT_EQ(Number(profiles_.Get(), u"Count"), 0);
  // A relation to the top plane left behind by the failed profile would be counted here.
  EXPECT_EQ(host::AssocCounts().relations, 0u);
}

// One drawing, the kind of feature it is checked for and the status expected. The same drawing may
// appear under several kinds, because each kind has its own demands.
struct CheckCase {
  const char* meaning;
  LONG kind;
  std::vector<Line2d> lines;
  std::vector<Ellipse2d> circles;
  LONG status;
};

// A square of side 10 at the origin, its sides as lines.
std::vector<Line2d> Square(double x) {
  // A line is a start point, a direction and the range along it. Each side begins where the one
  // before ends: from (x, 0) to (x + 10, 0), (x + 10, 10), (x, 10) and back to the start.
  return {{{x, 0}, {1, 0}, 0, 10}, {{x + 10, 0}, {0, 1}, 0, 10}, {{x + 10, 10}, {-1, 0}, 0, 10},
          {{x, 10}, {0, -1}, 0, 10}};
}

TEST_F(ProfilesTest, TheChecksTellWhatKeepsAProfileFromMakingItsFeature) {
  std::vector<Line2d> open = Square(0);
  // Without its last side the chain runs from (0, 0) round to (0, 10) and stays open between those
  // two points.
  open.pop_back();
  std::vector<Line2d> crossed = Square(0);
  // Goes up from (5, -5) to (5, 15), cutting the square at (5, 0) and (5, 10). The next line runs
  // the same way back, so these two have no loose end and the status tells of the crossing, not of
  // an open end.
  crossed.push_back({{5, -5}, {0, 1}, 0, 20});
  crossed.push_back({{5, 15}, {0, -1}, 0, 20});
  std::vector<Line2d> twoSquares = Square(0);
  // The second square spans x from 20 to 30, so it neither touches nor overlaps the first one,
  // which ends at 10.
  for (const Line2d& side : Square(20)) twoSquares.push_back(side);
  // Centre (5, 5) and radius 2 keep the circle 3 away from each side of the square.
  const Ellipse2d hole{{5, 5}, {1, 0}, 2, 2, 1};
  const CheckCase cases[] = {
      {"a closed square for a protrusion", 1, Square(0), {}, kProfileUsable},
      {"an open chain for a protrusion", 1, open, {}, kProfileOpenEnd},
      {"an open chain for a rib", 6, open, {}, kProfileUsable},
      {"a line across the square", 1, crossed, {}, kProfileCrossing},
      {"a circle inside the square for a cutout", 4, Square(0), {hole}, kProfileUsable},
      {"a hole profile without a hole circle", 3, {}, {hole}, kProfileNoHoleCircle},
      {"two squares revolved", 2, twoSquares, {}, kProfileSeveralLoops},
      {"two squares extruded", 1, twoSquares, {}, kProfileUsable},
  };
  for (const CheckCase& each : cases) {
    SCOPED_TRACE(each.meaning);
    // The case is constant, but the curve list wants pointers to records that can be changed, so
    // the test works on copies.
    std::vector<Line2d> lines = each.lines;
    std::vector<Ellipse2d> circles = each.circles;
    std::vector<TypedCurve2d> curves;
    // The loop variable is a reference, so the stored address is that of the vector's element.
    // Neither vector may grow after this point, as that could move the records.
    for (Line2d& line : lines) curves.push_back({&line, kCurveKindLine});
    for (Ellipse2d& circle : circles) curves.push_back({&circle, kCurveKindEllipse});
    ComPtr<IDispatch> profile;
    // Making the profile succeeds for the faulty drawings too; only the check afterwards tells
    // them apart.
    ASSERT_EQ(CurvesProfile(curves, &profile), S_OK);
    EXPECT_EQ(Checked(profile.Get(), each.kind), each.status);
  }
}

TEST_F(ProfilesTest, AShownProfileIsInEveryViewAndAttachGivesTheViewSetBack) {
  const auto profile = CircleProfile(0, 0, 1);
  host::View* view = &application_->view();
  // A new profile is added to the views of its document.
  LONG count = 0;
  ASSERT_EQ(view->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  const auto object = host::QueryPtr<IZProfileObject>(profile.Get());
  // Hiding takes the profile out of the view, so the count falls from 1 to 0.
  ASSERT_EQ(object->PutShown(0), S_OK);
  ASSERT_EQ(view->GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);

  ComPtr<IUnknown> viewSetObject;
  ASSERT_EQ(view->GetViewSet(viewSetObject.Out()), S_OK);
  const auto viewSet = host::QueryPtr<IZViewSet>(viewSetObject.Get());
  // Gives the view set something to show beforehand, so that Detach has a definite object to bring
  // back.
  ASSERT_EQ(viewSet->SetShownObject(top_.Get()), S_OK);
  // Attach shows the hidden profile again, makes it the view set's shown object and remembers the
  // top plane. If the second call saved again, it would remember the profile itself and Detach
  // could not restore the plane.
  ASSERT_EQ(object->Attach(), S_OK);
  ASSERT_EQ(object->Attach(), S_OK);  // the second keeps what the first saved
  SHORT shown = 0;
  ASSERT_EQ(object->GetShown(&shown), S_OK);
  EXPECT_EQ(shown, 1);
  ComPtr<IUnknown> showing;
  ASSERT_EQ(viewSet->GetShownObject(showing.Out()), S_OK);
  EXPECT_TRUE(SameObject(showing.Get(), profile.Get()));
  // Undoes both effects of Attach: the plane is the shown object again and the profile leaves the
  // view.
  ASSERT_EQ(object->Detach(), S_OK);
  ASSERT_EQ(viewSet->GetShownObject(showing.Out()), S_OK);
  EXPECT_TRUE(SameObject(showing.Get(), top_.Get()));
  ASSERT_EQ(view->GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  viewSet->SetShownObject(nullptr);
}

// The active window's environment, as the commands read it.
std::string ActiveEnvironment() {
  host::ComPtr<IZApplication> application;
  GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()));
  BSTR name = nullptr;
  application->GetActiveEnvironmentName(&name);
  // The name is copied into a string before the BSTR, which belongs to the caller, is freed.
  std::string text = platform::BstrToUtf8(name);
  SysFreeString(name);
  return text;
}

TEST_F(ProfilesTest, TheProfileWindowTakesTheInputUntilItClosesAndKeepsTheFirstEnvironment) {
  const auto profiles = host::QueryPtr<IZProfiles>(profiles_.Get());
  EXPECT_EQ(profiles->CloseProfileWindow(), S_FALSE);  // none is open: nothing changes
  // The application's view follows the active window, so this pointer is kept to tell later
  // whether the drawing is active again.
  host::View* drawing = &application_->view();
  // Storing type 0 succeeds, but opening refuses it. The refusal has to come before anything
  // changes, so the active view and the number of profiles are checked next.
  ASSERT_EQ(profiles->PutFeatureType(0), S_OK);
  EXPECT_EQ(profiles->OpenProfileWindowNew(top_.Get()), E_INVALIDARG);
  EXPECT_EQ(&application_->view(), drawing);
  EXPECT_EQ(Number(profiles_.Get(), u"Count"), 0);

  ASSERT_EQ(profiles->PutFeatureType(4), S_OK);
  ASSERT_EQ(profiles->OpenProfileWindowNew(top_.Get()), S_OK);
  host::View* window = &application_->view();
  EXPECT_NE(window, drawing);
  EXPECT_EQ(window->caption(), "Profile - Cutout");
  EXPECT_EQ(ActiveEnvironment(), "Profile");
  // The drawing's own view changes to the profile environment too, which is why closing has
  // something to restore.
  EXPECT_EQ(drawing->environment(), "Profile");
  // The window shows the new profile's own drawing, and is the active document.
  ComPtr<IUnknown> active;
  // The active document is compared with the content of the first profile, the one that opening
  // the window has just made.
  ASSERT_EQ(host::QueryPtr<IZApplication>(application_->Unknown())->GetActiveDocument(active.Out()), S_OK);
  EXPECT_EQ(host::DocumentIfIdentity(active.Get()), ElementOf(Get(profiles_.Get(), u"Item", {Long(1)}).Get())->content());

  // Reopened from inside the window on the first profile: the same window,
  // and the drawing's environment is still the one to go back to.
  ASSERT_EQ(profiles->PutFeatureType(9), S_OK);
  // Opening on the first profile reuses it, so the count stays at 1, while the new type changes
  // the caption and the front plane turns the camera to look along the y axis.
  ASSERT_EQ(profiles->OpenProfileWindowOnFirst(front_.Get()), S_OK);
  EXPECT_EQ(&application_->view(), window);
  EXPECT_EQ(window->caption(), "Profile - Circular Pattern");
  EXPECT_EQ(Number(profiles_.Get(), u"Count"), 1);
  EXPECT_EQ(window->cameraNormal().y, -1.0);

  // Closing makes the drawing active again. The window's pointer is not used after this line.
  ASSERT_EQ(profiles->CloseProfileWindow(), S_OK);
  EXPECT_EQ(&application_->view(), drawing);
  // "Draft" was in force before the first opening. Had the second opening saved the environment
  // again, "Profile" would come back here.
  EXPECT_EQ(drawing->environment(), "Draft");
  EXPECT_EQ(application_->document().views().all().size(), 1u);
  EXPECT_EQ(profiles->CloseProfileWindow(), S_FALSE);
}

}  // namespace
