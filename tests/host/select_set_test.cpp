// The select set: elements by identity in the order chosen, a walk over a
// snapshot, and elements leaving it when they leave the document.
#include "host/zengine/select_set.h"

#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/elements/line_element.h"
#include "platform/com/enum_unknown.h"

namespace {

using host::ComPtr;

// Puts lines that need not belong to a document into a select set, then checks its answers and
// what a walk returns. S_OK means that a call changed or found something, S_FALSE that there was
// nothing to do. The second test files its line in a running application, because deletion reaches
// the selection through the document.
ComPtr<host::LineElement> Line(double length) {
  auto line = host::LineElement::Create();
  line->SetEndPoint(length, 0.0);
  return line;
}

TEST(SelectSet, KeepsEachElementOnceInTheOrderChosen) {
  auto set = host::SelectSet::Create();
  auto first = Line(1);
  auto second = Line(2);
  // The second line goes in first, so the order of the walk cannot be mistaken for the order of
  // creation.
  EXPECT_EQ(set->Add(second->Unknown()), S_OK);
  EXPECT_EQ(set->Add(first->Unknown()), S_OK);
  EXPECT_EQ(set->Add(host::QueryPtr<IZKeyPoints>(second->Unknown()).Get()), S_FALSE) << "same element, other interface";
  EXPECT_EQ(set->Contains(first->Unknown()), S_OK);
  IUnknown* walk = nullptr;
  ASSERT_EQ(set->Enumerate(&walk), S_OK);
  auto enumerator = host::QueryPtr<IEnumUnknown>(walk);
  // The enumerator holds its own reference from the query, so the one Enumerate gave is released
  // here.
  walk->Release();
  EXPECT_EQ(set->RemoveAll(), S_OK);  // the walk goes on over what was selected
  IUnknown* items[3] = {};
  ULONG fetched = 0;
  EXPECT_EQ(enumerator->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(items[0], second->Unknown());
  EXPECT_EQ(items[1], first->Unknown());
  for (ULONG i = 0; i < fetched; ++i) items[i]->Release();
  EXPECT_EQ(set->Remove(first->Unknown()), S_FALSE);
  EXPECT_EQ(set->Add(nullptr), E_INVALIDARG);
}

TEST(SelectSet, AnElementLeavingTheDocumentLeavesTheSelection) {
  auto application = host::Application::Start();
  auto line = Line(5);
  ASSERT_EQ(application->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  host::SelectSet& set = application->view().selectSet();
  ASSERT_EQ(set.Add(line->Unknown()), S_OK);
  ASSERT_EQ(line->Delete(), S_OK);
  LONG count = -1;
  set.GetCount(&count);
  EXPECT_EQ(count, 0);
  application->Shutdown();
}

}  // namespace
