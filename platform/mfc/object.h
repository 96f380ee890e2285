// The root of the class library: CObject and its runtime-class records, which
// let code ask an object for its class, test derivation and create an object
// of a class known only by its record or its name.
#pragma once

#include <cstddef>

class CObject;
struct AFX_MODULE_STATE;

struct CRuntimeClass {
  const char* m_lpszClassName;
  std::size_t m_nObjectSize;
  const CRuntimeClass* m_pBaseClass;
  CObject* (*m_pfnCreateObject)();  // null for classes that are not creatable

  bool IsDerivedFrom(const CRuntimeClass* base) const;
  // A new object of the class, or null when the class is not creatable.
  CObject* CreateObject() const;
  // A class registered with the current module state, by exact name.
  static const CRuntimeClass* FromName(const char* className);
};

class CObject {
 public:
  static const CRuntimeClass classRecord;
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* runtimeClass) const;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Keeps a library's class registered with the module state that was current
// when the library loaded, until the library's static destruction.
class RuntimeClassRegistration {
 public:
  explicit RuntimeClassRegistration(const CRuntimeClass* runtimeClass);
  ~RuntimeClassRegistration();
  RuntimeClassRegistration(const RuntimeClassRegistration&) = delete;
  RuntimeClassRegistration& operator=(const RuntimeClassRegistration&) = delete;

 private:
  const CRuntimeClass* runtimeClass_;
  AFX_MODULE_STATE* state_;
};

#define RUNTIME_CLASS(class_name) (&class_name::classRecord)

#define DECLARE_DYNAMIC(class_name)                   \
 public:                                              \
  static const CRuntimeClass classRecord;            \
  const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// The record alone, not registered with any module: for the platform's own
// classes, which load before any module state exists.
#define DEFINE_RUNTIME_CLASS(class_name, base_name, create)                                          \
  const CRuntimeClass class_name::classRecord{#class_name, sizeof(class_name), &base_name::classRecord, \
                                               create};                                               \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::classRecord; }

#define IMPLEMENT_DYNAMIC(class_name, base_name)         \
  DEFINE_RUNTIME_CLASS(class_name, base_name, nullptr)   \
  namespace {                                            \
  const RuntimeClassRegistration registration_##class_name{&class_name::classRecord}; \
  }

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                     \
  CObject* class_name::CreateObject() { return new class_name; }                        \
  DEFINE_RUNTIME_CLASS(class_name, base_name, &class_name::CreateObject)                \
  namespace {                                                                           \
  const RuntimeClassRegistration registration_##class_name{&class_name::classRecord}; \
  }
