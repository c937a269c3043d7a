# Runs one test executable for CTest:
#   cmake -DREPORT=<file> -DTIMEOUT=<seconds> -P RunTest.cmake -- <command> [<argument>...]
# GoogleTest writes its report (REPORT, XML) after the last test has run. The test passes only when
# the command ends with status 0 and the report is there, so an executable that stops before its
# summary fails whatever its status: an exit in the middle of a test (status 0, the later tests
# never run), a crash, a sanitizer's abort, a time-out.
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
execute_process(COMMAND ${command} RESULT_VARIABLE status TIMEOUT ${TIMEOUT})
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the test executable ended with status ${status}")
endif()
if(NOT EXISTS "${REPORT}")
  message(FATAL_ERROR "the test executable ended before its summary (status 0): the tests after the last "
                      "\"[ RUN      ]\" line above never ran")
endif()
