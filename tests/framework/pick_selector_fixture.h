// Three lines crossing at view pixel (50, 50), listed by the locate in the
// order they were filed, and a pick selector set up on the fixture's view.
#pragma once

#include <optional>
#include <vector>

#include "framework/locate/sk_pick_selector.h"
#include "locate_fixture.h"

class PickSelectorFixture : public LocateFixture {
 protected:
  void SetUp() override {
    LocateFixture::SetUp();
    first_ = FileLine({10, 50}, {90, 50});
    second_ = FileLine({50, 10}, {50, 90});
    third_ = FileLine({20, 20}, {80, 80});
    selector_.emplace();
  }
  // The selector lets go of its highlight and bar while the view still lives.
  void TearDown() override {
    selector_.reset();
    LocateFixture::TearDown();
  }
  HRESULT SetUpSelector(unsigned candidateLimit, int recentLimit = 5, int memberMode = 0, void* userData = nullptr,
                        PickAcceptCallback accept = nullptr) {
    return selector_->Setup(recentLimit, memberMode, 3, view(), nullptr, nullptr, candidateLimit, userData, accept);
  }
  // The elements of a handed-out array as their identities; the array is freed.
  static std::vector<IUnknown*> TakeElements(IUnknown** elements, int count) {
    std::vector<IUnknown*> taken;
    for (int i = 0; i < count; ++i) {
      taken.push_back(host::IdentityOf(elements[i]).Get());
      elements[i]->Release();
    }
    delete[] elements;
    return taken;
  }
  std::vector<IUnknown*> Pick(int x, int y, int* listShown) {
    IUnknown** elements = nullptr;
    int count = 0;
    EXPECT_EQ(selector_->PickAtPoint(view(), x, y, listShown, &elements, &count), S_OK);
    return TakeElements(elements, count);
  }
  std::vector<IUnknown*> Recent(int n) {
    IUnknown** elements = nullptr;
    int count = 0;
    EXPECT_EQ(selector_->GetRecentElements(n, &elements, &count), S_OK);
    return TakeElements(elements, count);
  }
  IUnknown* first() { return first_->Unknown(); }
  IUnknown* second() { return second_->Unknown(); }
  IUnknown* third() { return third_->Unknown(); }

  host::ComPtr<host::LineElement> first_, second_, third_;
  std::optional<SkPickSelector> selector_;
};
