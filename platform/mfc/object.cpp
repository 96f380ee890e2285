// Runtime-class records: derivation tests, creation, and the registration of
// a library's classes with its module state for lookup by name.
#include "platform/mfc/object.h"

#include <cstring>

#include "platform/mfc/module_state.h"

// Answers class questions from linked records: IsKindOf starts at the record the object's virtual
// GetRuntimeClass returns and follows base pointers up to this root, whose base is null.
// Registrations add and remove records in a module state's list, which FromName searches.
const CRuntimeClass CObject::classRecord{"CObject", sizeof(CObject), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classRecord; }

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

// Records are compared by address and the walk starts at this one, so a class counts as derived
// from itself; a null base yields false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* candidate = this; candidate != nullptr; candidate = candidate->m_pBaseClass) {
    if (candidate == base) return true;
  }
  return false;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
  if (className == nullptr) return nullptr;
  for (const CRuntimeClass* candidate : AfxGetModuleState()->m_classList) {
    if (std::strcmp(candidate->m_lpszClassName, className) == 0) return candidate;
  }
  return nullptr;
}

// The state is kept so that the destructor erases from the same list, whichever module state is
// current by then.
RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* runtimeClass)
    : runtimeClass_(runtimeClass), state_(AfxGetModuleState()) {
  state_->m_classList.push_back(runtimeClass_);
}

RuntimeClassRegistration::~RuntimeClassRegistration() { std::erase(state_->m_classList, runtimeClass_); }
