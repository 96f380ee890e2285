// The arc-by-centre command run as a pattern command runs it: in a ribbon of
// the parent's template whose fields the parent names, and with every typed
// value put to the parent before it is applied.
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/class_ids.h"
#include "framework/place/iz_place_control.h"
#include "host/comkit/com_object.h"
#include "platform/win32/module.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

// The parent's ribbon: the line ribbon, its length field (1008) as the
// arc's radius and its angle field (1009) as the arc's sweep.
constexpr int kRibbonTemplate = 6022;
// The two arrays are read in pairs by index: kind 0, the radius, goes to field 1008, and kind 1,
// the sweep, to field 1009. They must keep the same length, which is passed as 2 with the
// template.
constexpr int kFieldKinds[] = {0, 1};
constexpr int kFieldIds[] = {1008, 1009};

// Plays the parent command. It records what the child reports and, through refuse, can turn down a
// typed value before the child applies it.
class ParentSite final : public host::ComObject<IZCmdDriverSite> {
 public:
  HRESULT OnChildElementPlaced(IUnknown*) override { return S_OK; }
  HRESULT OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon) override {
    // Stays false unless the child names its own class and passes a real ribbon. Each call
    // overwrites the last result.
    heardRibbon = childClass != nullptr && *childClass == catalogue::CLSID_SkArcCenterCmd && ribbon != nullptr;
    return S_OK;
  }
  HRESULT OnChildRestart() override { return S_OK; }
  HRESULT OnChildNotify(int controlId, double value) override {
    // std::to_string writes six decimals, so a radius of 8 is recorded as "1008 8.000000". The
    // value is stored before the answer is given, so refused values are listed too.
    notified.push_back(std::to_string(controlId) + " " + std::to_string(value));
    return refuse ? E_FAIL : S_OK;
  }
  bool heardRibbon = false;
  bool refuse = false;
  std::vector<std::string> notified;
};

// Hosts the arc command as a child: SetUp gives it the parent's site and ribbon template and
// starts it, keyin then types into the parent's fields, and PlaceArc supplies the points through
// the control interface instead of the mouse.
class ArcCentreChildTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    // The file is mapped as data, only for its resources, so none of its code runs.
    resources_ = LoadLibraryEx((host::LibraryFolder() + "/2D.RSL").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources_, nullptr);
    ASSERT_EQ(Run(kView), "");
    ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_SkArcCenterCmd, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                                reinterpret_cast<void**>(child_.Out())),
              S_OK);
    control_ = host::QueryPtr<IZPlaceControl>(child_.Get());
    ASSERT_TRUE(control_);
    // The site, the options and the template are set before Initialize and Activate, so the
    // command starts as a child with the parent's ribbon. The first test checks that the site has
    // heard of that ribbon by the time SetUp is done.
    control_->SetListener(site_.Get());
    control_->SetRibbonOptions(0, 1);
    control_->SetRibbonTemplate(application_->document().Unknown(), resources_, kRibbonTemplate, 2, kFieldKinds,
                                kFieldIds);
    ASSERT_EQ(child_->Initialize(application_->document().Unknown(), application_->view().Unknown(), nullptr), S_OK);
    child_->Activate(3);
  }
  void TearDown() override {
    child_->Deactivate(1);
    // The child is stopped and forgets the site before its pointers are dropped. The resource
    // library goes last, because its handle was given to the child with the template.
    control_->SetListener(nullptr);
    control_ = {};
    child_ = {};
    PlacementScriptTest::TearDown();
    FreeLibrary(resources_);
  }
  // Centre, start and end given by the parent.
  void PlaceArc() {
    // The first argument is the point's index: 0 centre, 1 start, 2 end. From (10,0) to (0,10)
    // about the origin the points alone give a radius of 10 and a quarter turn.
    control_->InputPoint(0, 0.0, 0.0);
    control_->InputPoint(1, 10.0, 0.0);
    control_->InputPoint(2, 0.0, 10.0);
  }

  HINSTANCE resources_ = nullptr;
  host::ComPtr<IZCommand> child_;
  host::ComPtr<IZPlaceControl> control_;
  // The pointer adopts the reference from new. As a member it keeps the site alive until after
  // TearDown, when the child no longer uses it.
  host::ComPtr<ParentSite> site_ = host::ComPtr<ParentSite>::Adopt(new ParentSite);
};

TEST_F(ArcCentreChildTest, TheParentsFieldsLockTheArcAfterTheParentHeardTheValue) {
  EXPECT_TRUE(site_->heardRibbon);
  ASSERT_EQ(Run("keyin 1008 8\nkeyin 1009 45"), "") << "the parent's template is shown";
  // The angle is typed in degrees but reaches the parent in radians: 45 degrees is pi / 4, or
  // 0.785398.
  EXPECT_EQ(site_->notified, (std::vector<std::string>{"1008 8.000000", "1009 0.785398"}));
  PlaceArc();
  const std::vector<nlohmann::json> arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 1u);
  // The points ask for a radius of 10 and a quarter turn, so 8 and atan(1) = pi / 4 can only come
  // from the locked fields.
  EXPECT_NEAR(arcs[0]["radius"].get<double>(), 8.0, 1e-9);
  EXPECT_NEAR(arcs[0]["sweepAngle"].get<double>(), std::atan(1.0), 1e-9);
}

TEST_F(ArcCentreChildTest, AValueTheParentRefusesIsNotApplied) {
  site_->refuse = true;
  ASSERT_EQ(Run("keyin 1008 8\nkeyin 1009 45"), "");
  // Both values were put to the parent, so a refusal of the first does not stop the second from
  // being asked.
  EXPECT_EQ(site_->notified.size(), 2u);
  PlaceArc();
  const std::vector<nlohmann::json> arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 1u);
  // With nothing locked, the radius is the distance from the centre to (10,0), and the sweep below
  // is 2 * atan(1) = pi / 2, the quarter turn to (0,10).
  EXPECT_NEAR(arcs[0]["radius"].get<double>(), 10.0, 1e-9) << "from the clicked start";
  EXPECT_NEAR(arcs[0]["sweepAngle"].get<double>(), 2.0 * std::atan(1.0), 1e-9) << "to the clicked end";
}

}  // namespace
