# A component library: a shared library that exports only its COM entry
# points. Everything else is hidden and bound inside the library, so two
# libraries built from the same framework sources never share a symbol.
#
#   sketch_component_library(NAME sketch2d
#                            OBJECTS sketch2d_objects ...
#                            EXPORTS DllGetClassObject DllCanUnloadNow ZDllCommandActive)
function(sketch_component_library)
  cmake_parse_arguments(ARG "" "NAME" "OBJECTS;EXPORTS;LINK" ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.exports)
  list(JOIN ARG_EXPORTS "; " exported)
  file(WRITE ${script} "{ global: ${exported}; local: *; };\n")
  set(objects)
  foreach(library IN LISTS ARG_OBJECTS)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()
  add_library(${ARG_NAME} MODULE ${objects})
  set_target_properties(${ARG_NAME} PROPERTIES PREFIX "" SUFFIX ".so" LINK_DEPENDS ${script})
  target_link_options(${ARG_NAME} PRIVATE -Wl,--version-script=${script} -Wl,-Bsymbolic -Wl,--no-undefined)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LINK})
endfunction()

# Object libraries of the system's code are compiled with hidden symbols.
function(sketch_system_objects name)
  add_library(${name} OBJECT ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()
