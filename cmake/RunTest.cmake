# Runs one test executable for CTest:
#   cmake -DREPORT=<file> [-DTIMEOUT=<seconds>] [-DHOMES=<folder>] -P RunTest.cmake -- <command> [<argument>...]
# GoogleTest writes its report (REPORT, XML) after the last test has run. The test passes only when
# the command ends with status 0 and the report is there, so an executable that stops before its
# summary fails whatever its status: an exit in the middle of a test (status 0, the later tests
# never run), a crash, a sanitizer's abort, a time-out.
#
# With HOMES, the run has per-user folders of its own, made fresh in a new folder below HOMES and
# removed after it: the home folder and the configuration (the registry store), cache, data, state
# and runtime folders, and the export folder. Test executables that CTest runs at the same time
# never read or write each other's per-user files.
set(command)
set(taking OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 1 ${last})
  if(taking)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(taking ON)
  endif()
endforeach()
if(NOT command OR NOT REPORT)
  message(FATAL_ERROR "usage: cmake -DREPORT=<file> [-DTIMEOUT=<seconds>] -P RunTest.cmake -- <command> [<argument>...]")
endif()
if(NOT TIMEOUT)
  set(TIMEOUT 600)
endif()

file(REMOVE "${REPORT}")
set(ENV{GTEST_OUTPUT} "xml:${REPORT}")
if(HOMES)
  get_filename_component(name "${REPORT}" NAME_WE)
  string(RANDOM LENGTH 8 tag)
  set(home "${HOMES}/${name}-${tag}")
  file(REMOVE_RECURSE "${home}")
  file(MAKE_DIRECTORY "${home}/.config" "${home}/.cache" "${home}/.local/share" "${home}/.local/state"
       "${home}/runtime")
  file(CHMOD "${home}" "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(ENV{HOME} "${home}")
  set(ENV{XDG_CONFIG_HOME} "${home}/.config")
  set(ENV{XDG_CACHE_HOME} "${home}/.cache")
  set(ENV{XDG_DATA_HOME} "${home}/.local/share")
  set(ENV{XDG_STATE_HOME} "${home}/.local/state")
  set(ENV{XDG_RUNTIME_DIR} "${home}/runtime")
  set(ENV{TALLIMAR_EXPORT_DIR} "${home}/exports")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status TIMEOUT ${TIMEOUT})
if(HOMES)
  file(REMOVE_RECURSE "${home}")
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the test executable ended with status ${status}")
endif()
if(NOT EXISTS "${REPORT}")
  message(FATAL_ERROR "the test executable ended before its summary (status 0): the tests after the last "
                      "\"[ RUN      ]\" line above never ran")
endif()
