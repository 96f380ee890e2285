# Runs one end-to-end case: the host program on the case's script (SCRIPT
# when given, else script.txt; loading input.json first when the case has
# one), then the log, exit status, error text, saved document and pictures
# compared with what the case expects, and the SVG picture opened by
# RSVG_CONVERT.

# Fails the case when file actual_file differs from file expected_file; the
# message may show their text as @actual@ and @expected@.
function(expect_same_file actual_file expected_file message)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files --ignore-eol ${actual_file} ${expected_file}
                  RESULT_VARIABLE different)
  if(NOT different)
    return()
  endif()
  set(actual "")
  if(EXISTS ${actual_file})
    file(READ ${actual_file} actual)
  endif()
  file(READ ${expected_file} expected)
  string(CONFIGURE "${message}" text @ONLY)
  message(FATAL_ERROR "${text}")
endfunction()

if(NOT DEFINED SCRIPT)
  set(SCRIPT ${CASE}/script.txt)
endif()
file(MAKE_DIRECTORY ${OUT})
# Options of a case start from defaults and never touch the user's own.
set(ENV{SKETCH_HOST_PREFERENCES} ${OUT}/preferences.json)
file(REMOVE ${OUT}/preferences.json)
set(options --log ${OUT}/actual.log)
if(EXISTS ${CASE}/input.json)
  list(APPEND options --load ${CASE}/input.json)
endif()
if(EXISTS ${CASE}/expected.json)
  list(APPEND options --save ${OUT}/actual.json)
endif()
if(EXISTS ${CASE}/expected.svg)
  list(APPEND options --svg ${OUT}/actual.svg)
endif()
if(EXISTS ${CASE}/expected.png.sha256)
  list(APPEND options --png ${OUT}/actual.png)
endif()
# A script names the files it writes under @OUT@, the case's output folder,
# so that a run never writes into the source tree.
configure_file(${SCRIPT} ${OUT}/script.txt @ONLY)
execute_process(COMMAND ${HOST} ${options} ${OUT}/script.txt
                RESULT_VARIABLE status ERROR_VARIABLE stderr_text WORKING_DIRECTORY ${CASE})
set(expected_status 0)
if(EXISTS ${CASE}/expected.status)
  file(STRINGS ${CASE}/expected.status expected_status LIMIT_COUNT 1)
endif()
if(NOT status STREQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${stderr_text}")
endif()
if(EXISTS ${CASE}/expected.stderr)
  file(READ ${CASE}/expected.stderr expected_stderr)
  string(STRIP "${expected_stderr}" expected_stderr)
  string(STRIP "${stderr_text}" stderr_text)
  string(FIND "${stderr_text}" "${expected_stderr}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "error text:\n${stderr_text}\nexpected it to hold:\n${expected_stderr}")
  endif()
endif()
if(EXISTS ${CASE}/expected.log)
  expect_same_file(${OUT}/actual.log ${CASE}/expected.log "log differs.\n--- actual\n@actual@--- expected\n@expected@")
endif()
if(EXISTS ${CASE}/expected.json)
  expect_same_file(${OUT}/actual.json ${CASE}/expected.json "saved document differs from expected.json:\n@actual@")
endif()
if(EXISTS ${CASE}/expected.svg)
  execute_process(COMMAND ${RSVG_CONVERT} --output ${OUT}/actual-svg.png ${OUT}/actual.svg
                  RESULT_VARIABLE render_status ERROR_VARIABLE render_error)
  if(NOT render_status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert cannot render ${OUT}/actual.svg:\n${render_error}")
  endif()
  expect_same_file(${OUT}/actual.svg ${CASE}/expected.svg "picture differs from expected.svg: see ${OUT}/actual.svg")
endif()
# The raster is deterministic to the byte: the same drawing, the same file,
# so its checksum stands for the picture.
if(EXISTS ${CASE}/expected.png.sha256)
  file(STRINGS ${CASE}/expected.png.sha256 expected_png LIMIT_COUNT 1)
  file(SHA256 ${OUT}/actual.png actual_png)
  if(NOT actual_png STREQUAL expected_png)
    message(FATAL_ERROR "raster differs from the one expected: see ${OUT}/actual.png")
  endif()
endif()
# Files the script wrote, each compared with its namesake in expected-files/.
file(GLOB expected_files ${CASE}/expected-files/*)
foreach(expected IN LISTS expected_files)
  get_filename_component(name ${expected} NAME)
  expect_same_file(${OUT}/${name} ${expected} "written file ${name} differs from the one expected: see ${OUT}/${name}")
endforeach()
