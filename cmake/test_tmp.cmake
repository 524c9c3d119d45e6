# The temporary folder of a test run (TMPDIR of every test, cmake/Suite.cmake).
#   -DMODE=prepare: empties it before the run (what a killed run left behind);
#   -DMODE=check:   fails when a test left anything in it, naming what.  The folder stays
#                   (a test executable run by hand keeps its files there too).
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${FOLDER}")
  file(MAKE_DIRECTORY "${FOLDER}")
elseif(MODE STREQUAL "check")
  file(GLOB left RELATIVE "${FOLDER}" "${FOLDER}/*")
  if(left)
    message(FATAL_ERROR "Tests left files in ${FOLDER}: ${left}")
  endif()
endif()
