// The library's counts behind DllCanUnloadNow: live objects, server locks
// and class factories alive. Plain integers: the host calls the library on
// one thread.
#pragma once

namespace profiledata {

void ObjectCreated();
void ObjectDestroyed();
void ServerLocked();
void ServerUnlocked();
void FactoryCreated();
void FactoryDestroyed();

// True while an object, a lock or a factory is alive: a factory's code must
// stay loaded as long as someone holds it.
bool ModuleInUse();

}  // namespace profiledata
