// A running host application with one view, 200 x 100 pixels at one world
// unit per pixel (pixel (x, y) is world (x, 100 - y)), and the elements the
// locator and pick selector tests file into its document.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/elements/group_element.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"

class LocateFixture : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(host::ViewWindow{200, 100, 1.0, 0.0, 0.0}); }
  void TearDown() override {
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  host::Document& document() { return application_->document(); }
  IUnknown* view() { return application_->view().Unknown(); }

  host::ComPtr<host::LineElement> FileLine(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    EXPECT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  host::ComPtr<host::PointElement> FilePoint(Point2d at) {
    auto point = host::PointElement::Create();
    point->SetGeometry(&at);
    EXPECT_EQ(document().AddObject(point->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return point;
  }
  host::ComPtr<host::GroupElement> FileGroup(std::initializer_list<IUnknown*> members) {
    auto group = host::GroupElement::Create();
    EXPECT_EQ(document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
    for (IUnknown* member : members) EXPECT_EQ(group->AddMember(member, nullptr), S_OK);
    return group;
  }

  host::ComPtr<host::Application> application_;
};
