// The library's counts behind DllCanUnloadNow: objects handed out, server
// locks, and class factories alive. Plain integers: the host calls the
// library on one thread.
#pragma once

namespace partio {

void ObjectCreated();
void ObjectDestroyed();
void LockServer(bool lock);
void FactoryCreated();
void FactoryDestroyed();

// True while an object, a lock or a factory is alive: a factory's code
// must stay loaded as long as someone holds it.
bool ModuleInUse();

}  // namespace partio
