// The host's sketch-shaking library: the handed elements' geometry moved a
// little at random, then their relationships solved again, so the user sees
// how freely that part of the sketch can move.
#pragma once

#include "platform/com/unknown.h"

// The library's own; a caller keeps one, zeroed, and hands it to every call.
struct ShakeState {
  void* session = nullptr;
};

// A new session: the elements handed before go; the moves start again from
// the same seed, so a shake can be repeated.
HRESULT BeginShake(ShakeState* state);
// Every element of the enumerator (IEnumUnknown) takes part; relationships
// and dimensions are taken and left as they are.
HRESULT AddShakeElements(IUnknown* elements, ShakeState* state);
// Each element moved by up to amount x a tenth of its size, then the
// relationships connected to them solved; a set that cannot be met puts
// every element back. E_FAIL without a session or elements.
HRESULT Shake(double amount, ShakeState* state);
HRESULT EndShake(ShakeState* state);
