// The Get/Set pair of a section accessor over one LONG key of the option
// table: the section classes list their keys instead of writing each pair.
#pragma once

#include "framework/preferences/section_prefs.h"

// GetName(LONG*) and SetName(LONG) over PrefKey::Name, with the key's default
// and range as ReadKey and WriteKey apply them.
#define SK_LONG_KEY_ACCESSORS(Name)                                            \
  HRESULT Get##Name(LONG* value) { return ReadKey(PrefKey::Name, value); } \
  HRESULT Set##Name(LONG value) { return WriteKey(PrefKey::Name, value); }
