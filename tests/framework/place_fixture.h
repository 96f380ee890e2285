// A scripted placement command for the tests of the placement base: each
// click is a data point, a chosen number of them finishes the element, every
// hook notes its call and any hook can be told to fail. Its elements and the
// driver site that hears from it are counted stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/module/locale_instance.h"
#include "framework/place/sk_place.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "host/elements/iz_owned_object.h"
#include "platform/win32/input.h"

using CallLog = std::vector<std::string>;

// An element that knows its owner and how many of its kind are alive.
class StandInElement final : public host::ComObject<IZOwnedObject> {
 public:
  static inline int alive = 0;
  static StandInElement* Create() { return new StandInElement; }
  HRESULT GetOwner(IUnknown** owner) override {
    *owner = owner_.Get();
    if (*owner != nullptr) (*owner)->AddRef();
    return *owner != nullptr ? S_OK : S_FALSE;
  }
  HRESULT SetOwner(IUnknown* owner) override {
    owner_ = host::ComPtr<IUnknown>::Share(owner);
    return S_OK;
  }
  IUnknown* owner() const { return owner_.Get(); }

 private:
  StandInElement() { ++alive; }
  ~StandInElement() override { --alive; }
  host::ComPtr<IUnknown> owner_;
};

// A driver's site that notes what its child reports, and whether the placed
// element was still alive when it heard of it.
class StandInSite final : public host::ComObject<IZCmdDriverSite> {
 public:
  explicit StandInSite(CallLog* log) : log_(log) {}
  HRESULT OnChildElementPlaced(IUnknown* element) override {
    log_->push_back(StandInElement::alive > 0 && element != nullptr ? "site: placed" : "site: placed a dead element");
    return S_OK;
  }
  HRESULT OnChildRibbon(const CLSID*, ZRibbon*) override { return Note("site: ribbon"); }
  HRESULT OnChildRestart() override { return Note("site: restart"); }
  HRESULT OnChildNotify(int, double) override { return Note("site: notify"); }
  HRESULT restartAnswer = S_OK;

 private:
  HRESULT Note(const char* what) {
    log_->push_back(what);
    return what == std::string("site: restart") ? restartAnswer : S_OK;
  }
  CallLog* log_;
};

class ScriptedPlace : public SkPlace {
 public:
  explicit ScriptedPlace(CallLog* log) : log_(log) {}

  void GetResourceInstance(HINSTANCE* instance) override { GetLocaleResourceInstance(instance); }

  int IsComplete() override {
    Note("IsComplete");
    return points_ >= pointsNeeded ? 1 : 0;
  }
  int IsGeometryValid() override {
    Note("IsGeometryValid");
    return points_ >= 1 ? 1 : 0;
  }
  HRESULT CreateElement() override {
    const HRESULT result = Note("CreateElement");
    if (SUCCEEDED(result)) AdoptElement(StandInElement::Create()->Unknown());
    return result;
  }
  HRESULT UpdateElement() override { return Note("UpdateElement"); }
  // As the placement commands do: the owner, then the element goes and the
  // command starts again.
  HRESULT FinishElement() override {
    const HRESULT result = Note("FinishElement");
    if (FAILED(result)) return result;
    if (attach_ != 0) SetOwnerToDocument(element());
    ReleaseElement();
    return Restart();
  }
  HRESULT UpdateDynamics() override { return Note("UpdateDynamics"); }
  HRESULT ShowStepPrompt() override { return Note("ShowStepPrompt"); }
  HRESULT ResetDisplay() override { return Note("ResetDisplay"); }
  HRESULT ReleaseTemporaryElement() override {
    const HRESULT result = Note("ReleaseTemporaryElement");
    ReleaseElement();
    return result;
  }
  HRESULT Restart() override {
    Note("Restart");
    points_ = 0;
    return SkPlace::Restart();
  }

  HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                            const int* controlIds) override {
    KeepRibbonTemplate(document, resources, templateId);
    return SkPlace::SetRibbonTemplate(document, resources, templateId, count, kinds, controlIds);
  }
  IUnknown* ribbonDocument() const { return ribbonDocument_; }
  SkSMHelper& helper() { return helper_; }

  // A click is a data point.
  void Click() {
    ++points_;
    lastStep = ProcessStep();
  }

  std::map<std::string, HRESULT> failures;
  int pointsNeeded = 2;
  HRESULT lastStep = S_OK;
  IUnknown* heldElement() const { return element(); }
  double intentZone() const { return intentZone_; }
  IZCmdDriverSite* listener() const { return listener_; }
  struct Settings {
    int styleRibbon, commandRibbon, prompts, stroke, attach, ribbonGiven, promptsGiven;
    bool operator==(const Settings&) const = default;
  };
  Settings settings() const {
    return {styleRibbonOn_, commandRibbonOn_, defaultPrompts_, strokeInput_, attach_, ribbonGiven_, promptsGiven_};
  }

 private:
  HRESULT Note(const std::string& hook) {
    log_->push_back(hook);
    const auto failure = failures.find(hook);
    return failure != failures.end() ? failure->second : S_OK;
  }
  CallLog* log_;
  int points_ = 0;
};

class PlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    command_ = new ScriptedPlace(&log_);
  }
  void TearDown() override {
    if (command_ != nullptr) command()->Release();
    application_->Shutdown();
    host::ClearInjectedFailures();
    platform::ResetInputState();
    EXPECT_EQ(StandInElement::alive, 0) << "an element was left behind";
  }

  IZCommand* command() { return command_->CommandInterface(); }
  void Start() {
    ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Place"),
              S_OK);
    command()->Activate(1);
    log_.clear();
  }
  LRESULT Send(UINT message) {
    LRESULT answer = 0;
    EXPECT_EQ(command()->WindowMessage(&application_->document(), &application_->view(), message, 0, 0, &answer),
              S_OK);
    return answer;
  }

  host::ComPtr<host::Application> application_;
  ScriptedPlace* command_ = nullptr;
  CallLog log_;
};
