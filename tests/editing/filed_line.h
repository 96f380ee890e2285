// A line filed in the running application's document, kept by the test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "framework/create/create_elements.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/line2d.h"

inline IUnknown* FileLineKept(std::vector<host::ComPtr<IUnknown>>* kept, Point2d start, Point2d end) {
  Line2d line{};
  EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
  IUnknown* element = nullptr;
  EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
  kept->push_back(host::ComPtr<IUnknown>::Adopt(element));
  return element;
}
