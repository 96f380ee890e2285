// A shake session: the elements, a repeatable random sequence, and the
// geometry kept before each shake so that an unmet set goes back.
#include "host/shake/shake.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/comkit/com_object.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/element_base.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"
#include "host/relations/relationship.h"
#include "host/vecmath/transform2d.h"
#include "host/zengine/document.h"
#include "platform/com/enum_unknown.h"

namespace {

// Holds a counted reference to each element, so none can go away between AddShakeElements and
// EndShake, which deletes the session.
struct ShakeSession {
  std::vector<host::ComPtr<IUnknown>> elements;
  // Must never be zero: shifting and xoring zero gives zero again, and NextUnit would then return
  // -1 every time.
  std::uint64_t random = 0x9E3779B97F4A7C15ull;
};

ShakeSession* SessionOf(ShakeState* state) {
  return state != nullptr ? static_cast<ShakeSession*>(state->session) : nullptr;
}

// A number in [-1, 1) from the session's sequence (xorshift).
double NextUnit(ShakeSession& session) {
  std::uint64_t& x = session.random;
  x ^= x << 13;
  x ^= x >> 7;
  x ^= x << 17;
  // The top 53 bits fit a double exactly; divided by 2^52 they lie in [0, 2), so a shifted value
  // of 2^52 gives 0.
  return static_cast<double>(x >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

double SizeOf(const host::ElementBase& element) {
  const Range2d range = element.Range();
  return std::hypot(range.high.x - range.low.x, range.high.y - range.low.y);
}

}  // namespace

HRESULT BeginShake(ShakeState* state) {
  if (state == nullptr) return E_POINTER;
  // Frees an earlier session first, so session must be null or come from BeginShake; a stray
  // pointer would be deleted here.
  EndShake(state);
  state->session = new ShakeSession;
  return S_OK;
}

HRESULT AddShakeElements(IUnknown* elements, ShakeState* state) {
  ShakeSession* session = SessionOf(state);
  const auto enumerator = host::QueryPtr<IEnumUnknown>(elements);
  if (session == nullptr || !enumerator) return E_INVALIDARG;
  IUnknown* next = nullptr;
  while (enumerator->Next(1, &next, nullptr) == S_OK) {
    host::ComPtr<IUnknown> identity = host::IdentityOf(next);
    next->Release();
    // Relationships and dimensions follow what they relate.
    if (host::ElementOf(identity.Get()) != nullptr && host::RelationshipOf(identity.Get()) == nullptr &&
        !host::QueryPtr<IZDimension>(identity.Get())) {
      session->elements.push_back(std::move(identity));
    }
  }
  return S_OK;
}

HRESULT Shake(double amount, ShakeState* state) {
  ShakeSession* session = SessionOf(state);
  if (session == nullptr || session->elements.empty() || !std::isfinite(amount)) return E_FAIL;
  host::Document* document = host::ElementOf(session->elements.front().Get())->document();
  if (document == nullptr) return E_FAIL;
  std::vector<nlohmann::json> before;
  std::vector<IUnknown*> moved;
  for (const host::ComPtr<IUnknown>& each : session->elements) {
    host::ElementBase* element = host::ElementOf(each.Get());
    // Saved before the transform, at the same index as in moved, because the way back pairs the
    // two.
    before.push_back(element->SaveGeometry());
    moved.push_back(each.Get());
    // The reach holds per axis: amount 1 and a diagonal of 50 give 5, so x and y each shift by -5
    // up to just under 5. An element without extent stays put.
    const double reach = amount * SizeOf(*element) / 10.0;
    const Vector2d offset{reach * NextUnit(*session), reach * NextUnit(*session)};
    element->ApplyTransform(CreateTranslationMatrix2d(offset));
  }
  if (host::ResolveAfterMoving(*document, moved).solved) return S_OK;
  std::string reason;
  // Only the geometry goes back; the random sequence has moved on, so another call tries other
  // offsets.
  for (std::size_t i = 0; i < moved.size(); ++i) host::ElementOf(moved[i])->LoadGeometry(before[i], &reason);
  return RELATIONS_E_CANNOT_ADD;
}

HRESULT EndShake(ShakeState* state) {
  if (state == nullptr) return E_POINTER;
  delete SessionOf(state);
  // Cleared so that a second EndShake deletes null, which does nothing.
  state->session = nullptr;
  return S_OK;
}
