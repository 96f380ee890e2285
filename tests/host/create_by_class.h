// A host object made by its class identifier, as the libraries make one; the
// test fails when it cannot be made.
#pragma once

#include <gtest/gtest.h>

#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"

template <class Interface>
host::ComPtr<Interface> CreateByClass(REFCLSID clsid) {
  host::ComPtr<Interface> made;
  EXPECT_EQ(ZCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, Interface::iid,
                              reinterpret_cast<void**>(made.Out())),
            S_OK);
  return made;
}
