// A headless application whose view maps pixels to world at half a
// millimetre per pixel, and the recognition call the stroke tests make.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/strokes/recognize_stroke.h"
#include "host/application/application.h"

class StrokesTest : public ::testing::Test {
 protected:
  static constexpr double kScale = 0.5;  // world millimetres per pixel
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  void SetUp() override { application_ = host::Application::Start(host::ViewWindow{kWidth, kHeight, kScale, 0, 0}); }
  void TearDown() override { application_->Shutdown(); }

  IZViewGraphics* Graphics() { return static_cast<IZViewGraphics*>(&application_->view()); }
  // The world point of a view pixel.
  Point2d World(Point2d pixel) const { return Point2d{pixel.x * kScale, (kHeight - pixel.y) * kScale}; }
  static double WorldLength(double pixels) { return pixels * kScale; }

  int Recognize(const std::vector<ViewPoint>& points, int wanted, int options, RecognizedCurveList* curves) {
    return RecognizeStroke(points.data(), static_cast<int>(points.size()), wanted, options, curves, Graphics());
  }

  host::ComPtr<host::Application> application_;
};

// The wanted kinds and options of the free-form command, which takes every
// shape, and of the commands that take one kind.
constexpr int kFreeFormKinds = kStrokeLine | kStrokeArc | kStrokeRectangle | kStrokeCircle;
constexpr int kFreeFormOptions = 14;  // tangent junctions and right angles
constexpr int kPlainOptions = 1;
